// The pictures of patview and inspect are named outputs like any other: the
// geometry deck and the printer spool reached through a link are refused by
// file identity, and a picture that cannot be written (a full device behind
// a link) fails with the system's reason and status 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* target;  // what the picture name links to
  int status;
  const char* message;
};

std::vector<std::string> picture_args(const std::string& program, const std::string& picture) {
  if (program == VORELIX_PATVIEW) return {"PAT.OUT", "--picture", picture};
  return {"--session", "a.session", "--picture", picture};
}

TEST(PictureOutputs, ReservedFilesAndAFullDeviceThroughLinks) {
  const std::vector<Case> cases = {
      {"VORELIX.INP", 2, "is the geometry deck"},
      {"LPT1.PRN", 2, "is the printer spool file"},
      {"FULL", 1, "No space left on device"},
  };
  for (const std::string& program : {std::string(VORELIX_PATVIEW), std::string(VORELIX_INSPECT)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(program + " " + c.target);
      if (std::string(c.target) == "FULL" && geteuid() != 0) continue;  // mknod needs root
      ScratchDir dir;
      write_file(dir / "a.session",
                 read_file(std::string(VORELIX_SOURCE_DIR) + "/examples/dipole_300mhz.session"));
      write_file(dir / "PAT.OUT", read_file(std::string(VORELIX_SOURCE_DIR) +
                                            "/tests/golden/expected/dipole_free_space/DIPPAT.OUT"));
      if (std::string(c.target) == "VORELIX.INP") write_file(dir / "VORELIX.INP", "");
      if (std::string(c.target) == "FULL") {
        ASSERT_EQ(mknod((dir / "FULL").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
      }
      fs::create_symlink(c.target, dir / "pic.png");
      const ArgumentRun run =
          run_with_arguments(program, picture_args(program, "pic.png"), dir.path());
      EXPECT_EQ(run.exit_status, c.status) << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      EXPECT_TRUE(fs::is_symlink(dir / "pic.png"));
    }
  }
}

}  // namespace
}  // namespace vorelix::test_support
