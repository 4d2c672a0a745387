/*
 * Checks same_file, which tells whether two paths name one file: an existing file reached through
 * ".", "..", a symbolic link or a hard link matches, a copy does not, and names of files not yet
 * made compare by their normalized spelling.
 */
#include "common/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace vorelix::common {
using namespace test_support;
namespace {

namespace fs = std::filesystem;

TEST(FileIdentity, OneFileReachedByAnotherSpellingIsTheSameFile) {
  test_support::ScratchDir dir;
  test_support::write_file(dir / "RUN.OUT", "report");
  test_support::write_file(dir / "OTHER.OUT", "report");
  fs::create_directory(dir / "SUB");
  // The link target is relative, so it resolves inside dir to RUN.OUT.
  fs::create_symlink("RUN.OUT", dir / "LINK.OUT");
  fs::create_hard_link(dir / "RUN.OUT", dir / "HARD.OUT");
  const fs::path run = dir / "RUN.OUT";
  EXPECT_TRUE(same_file(run, dir.path() / "." / "RUN.OUT"));
  EXPECT_TRUE(same_file(run, dir / "SUB" / ".." / "RUN.OUT"));
  EXPECT_TRUE(same_file(run, dir / "LINK.OUT"));
  EXPECT_TRUE(same_file(run, dir / "HARD.OUT"));
  EXPECT_FALSE(same_file(run, dir / "OTHER.OUT"));  // same contents, another file
  // Names of files that do not exist yet compare as normalized paths.
  EXPECT_TRUE(same_file(dir / "NEW.OUT", dir.path() / "." / "NEW.OUT"));
  EXPECT_FALSE(same_file(dir / "NEW.OUT", dir / "new.OUT"));
  EXPECT_FALSE(same_file(dir / "NEW.OUT", run));
}

TEST(FileIdentity, RelativeNamesOfFilesNotYetMadeCompareInTheCurrentDirectory) {
  test_support::ScratchDir dir;
  const fs::path before = fs::current_path();
  // Relative names below resolve inside dir; the former directory is put back at the end for later
  // tests.
  fs::current_path(dir.path());
  EXPECT_TRUE(same_file("NEW.OUT", "./NEW.OUT"));
  EXPECT_TRUE(same_file("NEW.OUT", dir / "NEW.OUT"));
  // The link points to a file that does not exist, yet still matches the name it points to.
  fs::create_symlink("NEW.OUT", "LINK.OUT");  // dangling
  EXPECT_TRUE(same_file("LINK.OUT", "./NEW.OUT"));
  EXPECT_FALSE(same_file("OTHER.OUT", "NEW.OUT"));
  fs::current_path(before);
}

}  // namespace
}  // namespace vorelix::common
