/*
 * Checks OutputFile and write_output_file, which write to a temporary file and put it in place of
 * the target only on commit. The tests show that an uncommitted write leaves the old contents and
 * no temporary file, and that symbolic links, permissions and device nodes are written through.
 * Failures surface as FatalFileError messages built from the system's reason. A last test checks
 * reserved_file_message, which matches a name against reserved files even through a dangling link.
 */
#include "common/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/fatal_error.h"
#include "common/reserved_files.h"
#include "support/test_support.h"

namespace vorelix::common {
using namespace test_support;
namespace {

namespace fs = std::filesystem;

// The names in `dir`, to see that no temporary file is left.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  // Sorted, so the list compares equal whatever order the directory gives.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the action and returns the message of the FatalFileError it throws, or "no error" if it
// throws none.
std::string message_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalFileError& error) {
    return error.message;
  }
  return "no error";
}

TEST(OutputFile, ReplacesOnlyOnCommitAndLeavesNoTemporaryFile) {
  ScratchDir dir;
  const std::string name = (dir / "o.csv").string();
  write_file(name, "old");
  {
    OutputFile file(name);
    file.write("new");
    EXPECT_EQ(read_file(name), "old");  // not yet
    // The target and one temporary file exist while the write is open.
    EXPECT_EQ(names_in(dir.path()).size(), 2u);
  }
  // Destroying the OutputFile without commit leaves the target unchanged and removes the temporary
  // file.
  EXPECT_EQ(read_file(name), "old");  // dropped without a commit
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"o.csv"});
  // The length 6 keeps the embedded NUL and the high byte, so binary content is checked too.
  write_output_file(name, std::string("\x89PNG\0x", 6));
  EXPECT_EQ(read_file(name), std::string("\x89PNG\0x", 6));
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"o.csv"});
}

TEST(OutputFile, KeepsPermissionsAndALinkAndRefusesWhatTheSystemRefuses) {
  ScratchDir dir;
  const fs::path target = dir / "target.csv";
  write_file(target, "old");
  ::chmod(target.c_str(), 0640);
  fs::create_symlink("target.csv", dir / "link.csv");
  // Writing through the link changes the target's contents, yet the link stays a link and the
  // target keeps mode 0640.
  write_output_file((dir / "link.csv").string(), "new");
  EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
  EXPECT_EQ(read_file(target), "new");
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A dangling link: the file is made where it points.
  fs::create_symlink("made.csv", dir / "dangling.csv");
  write_output_file((dir / "dangling.csv").string(), "x");
  EXPECT_EQ(read_file(dir / "made.csv"), "x");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.csv"));

  // A 254-character name still works: the temporary name is short.
  const std::string long_name = (dir / std::string(254, 'n')).string();
  write_output_file(long_name, "long");
  EXPECT_EQ(read_file(long_name), "long");

  // The missing directory is reported at construction, before anything is written.
  const std::string missing = (dir / "no" / "o.csv").string();
  EXPECT_EQ(message_of([&] { OutputFile f(missing); }),
            "Cannot create file " + missing + ": No such file or directory");
  const std::string empty = (dir / "empty.csv").string();
  // A commit with no bytes written is refused, and no empty file is left behind.
  EXPECT_EQ(message_of([&] {
              OutputFile f(empty);
              f.commit();
            }),
            "Cannot write file " + empty + ": nothing to write");
  EXPECT_FALSE(fs::exists(empty));
  // Root is not stopped by file modes, so the refusal can only be seen by another user.
  if (::geteuid() != 0) {
    ::chmod(target.c_str(), 0444);
    EXPECT_EQ(message_of([&] { OutputFile f(target.string()); }),
              "Cannot create file " + target.string() + ": Permission denied");
  }
  // target.csv, link.csv, dangling.csv, made.csv and the long name make five.
  EXPECT_EQ(names_in(dir.path()).size(), 5u);  // no temporary file among them
}

TEST(OutputFile, WritesThroughADeviceAndReportsAFullOne) {
  if (::geteuid() != 0) GTEST_SKIP() << "mknod needs root";
  ScratchDir dir;
  const fs::path null_node = dir / "null";
  const fs::path full_node = dir / "full";
  // On Linux, device numbers 1,3 and 1,7 are the null and full devices.
  ASSERT_EQ(::mknod(null_node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(::mknod(full_node.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  fs::create_symlink("null", dir / "to_null");
  // A device is written to as it stands, not replaced by a regular file.
  write_output_file(null_node.string(), "x");
  write_output_file((dir / "to_null").string(), "x");
  EXPECT_TRUE(fs::is_character_file(null_node));
  EXPECT_TRUE(fs::is_symlink(dir / "to_null"));
  // Writing to the full device fails with ENOSPC, which is turned into the message.
  EXPECT_EQ(message_of([&] { write_output_file(full_node.string(), "x"); }),
            "Cannot write file " + full_node.string() + ": No space left on device");
  EXPECT_TRUE(fs::is_character_file(full_node));
}

TEST(ReservedFiles, ADanglingLinkToTheDeckIsTheDeck) {
  ScratchDir dir;
  const fs::path deck = dir / kGeometryDeckFile;
  // The link points at a deck file that does not exist, yet the link still counts as the deck.
  fs::create_symlink(kGeometryDeckFile, dir / "link.csv");
  const ReservedFile reserved[] = {{deck.string(), "THE GEOMETRY DECK"}};
  const std::string link = (dir / "link.csv").string();
  EXPECT_EQ(reserved_file_message(link, reserved),
            link + " IS THE GEOMETRY DECK - TYPE ANOTHER NAME");
  // An empty message means the name is free to use.
  EXPECT_EQ(reserved_file_message((dir / "other.csv").string(), reserved), "");
}

}  // namespace
}  // namespace vorelix::common
