// The sweep's picture through the real program: a band of one frequency is
// drawn, and gnuplot's own messages stay off standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

namespace fs = std::filesystem;

TEST(SweepPicture, OneFrequencyAndNoResonanceDrawnWithoutGnuplotMessages) {
  if (std::system("command -v gnuplot > /dev/null 2>&1") != 0) GTEST_SKIP() << "no gnuplot";
  const std::string session = std::string(VORELIX_SOURCE_DIR) + "/examples/dipole_300mhz.session";
  for (const std::string band : {"300,300,1", "290,310,10"}) {
    SCOPED_TRACE(band);
    ScratchDir dir;
    const ScratchDir temporary;
    fs::copy_file(session, dir / "d.session");
    const ArgumentRun run = run_with_arguments(
        VORELIX_SWEEP,
        {"--session", "d.session", "--band", band, "--plot", "p.svg", "--csv", "t.csv"}, dir.path(),
        "", temporary.path());
    EXPECT_EQ(run.exit_status, 0) << run.err;
    // Only the summary: no gnuplot warning about a curve without points.
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("source 1 (pulse 25):\n  no resonance", 0), 0u) << run.err;
    const std::string svg = read_file(dir / "p.svg");
    for (const char* curve : {"<text>SWR</text>", "<text>R</text>", "<text>X</text>"}) {
      EXPECT_NE(svg.find(curve), std::string::npos) << curve;
    }
    EXPECT_EQ(svg.find("<text>resonance</text>"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "t.csv"));
    EXPECT_TRUE(fs::is_empty(temporary.path())) << "gnuplot's directory is left behind";
  }
}

}  // namespace
}  // namespace vorelix::test_support
