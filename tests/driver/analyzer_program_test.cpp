// Start-up, report channel, menu and quit sequence of the analyzer, run
// in-process on string streams with a fixed clock.
#include "analyzer/driver/analyzer_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "common/exit_status.h"
#include "support/fixed_clock.h"
#include "support/test_support.h"

namespace vorelix::analyzer {
using namespace common;
using namespace test_support;
namespace {

// Runs the analyzer with the scratch directory as the working directory.
class AnalyzerProgramTest : public ::testing::Test {
 protected:
  // Saves the working directory and moves into the scratch directory, so report names such as
  // RUN.OUT are created there and read back through dir_; TearDown moves back so later tests do
  // not resolve relative paths inside it.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // Feeds the whole string as keyboard input and returns the analyzer's exit status; screen_ is
  // emptied first so each run's screen text holds only that run, which matters where one test
  // calls run several times.
  int run(const std::string& input) {
    std::istringstream in(input);
    screen_.str("");
    ConsoleMode mode;  // not a terminal: answers echoed, no colours
    return run_analyzer(in, screen_, mode, clock_);
  }

  ScratchDir dir_;
  std::filesystem::path previous_;
  std::ostringstream screen_;
  // A fixed time and date make the banner's fourth line exactly predictable.
  FixedClock clock_{"13:05:09", "12-12-2026"};
};

TEST_F(AnalyzerProgramTest, BannerUsesTabColumnsDateAndTime) {
  // "D" picks the disk channel and "RUN" names the report; the input then runs out, hence
  // kExitInputEnded.
  ASSERT_EQ(run("D\nRUN\n"), kExitInputEnded);
  const auto lines = split_lines(read_file(dir_ / "RUN.OUT"));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], std::string(19, ' ') + std::string(40, '*'));
  EXPECT_EQ(lines[1], std::string(21, ' ') + "TESSARONE");
  EXPECT_EQ(lines[2], std::string(35, ' ') + "VORELIX");
  EXPECT_EQ(lines[3], std::string(23, ' ') + "12-12-2026" + std::string(14, ' ') + "13:05:09");
  EXPECT_EQ(lines[4], std::string(19, ' ') + std::string(40, '*'));
}

TEST_F(AnalyzerProgramTest, ReportFileLinesEndWithCarriageReturnLineFeed) {
  ASSERT_EQ(run("D\nRUN\n"), kExitInputEnded);
  const std::string report = read_file(dir_ / "RUN.OUT");
  ASSERT_FALSE(report.empty());
  // Every line feed in the report must follow a carriage return, and one at byte 0 fails outright.
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i] == '\n') {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(report[i - 1], '\r') << "bare line feed at byte " << i;
    }
  }
}

TEST_F(AnalyzerProgramTest, OnlyAnExactChannelLetterIsAccepted) {
  // The lowercase "c", the "X" and the empty answer are each rejected and the question is asked
  // again, so it appears four times counting the accepted "D".
  ASSERT_EQ(run("c\nX\n\nD\nRUN\n"), kExitInputEnded);
  const std::string prompt = "OUTPUT TO CONSOLE, PRINTER, OR DISK (C/P/D)? ";
  std::size_t count = 0;
  for (std::size_t at = screen_.str().find(prompt); at != std::string::npos;
       at = screen_.str().find(prompt, at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 4u);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "RUN.OUT"));
}

TEST_F(AnalyzerProgramTest, ReportFileNamesFollowTheOutRule) {
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {{"RUN", "RUN.OUT"},
               {"RUN.TXT", "RUN.TXT"},
               {"A.B", "A.B.OUT"},
               {".AB", ".AB"},
               {"AB", "AB.OUT"}};
  for (const auto& c : cases) {
    ASSERT_EQ(run(std::string("D\n") + c.typed + "\n"), kExitInputEnded);
    EXPECT_TRUE(std::filesystem::exists(dir_ / c.file)) << c.typed;
  }
}

TEST_F(AnalyzerProgramTest, PrinterIsSpooledToAFileThatEndsWithAFormFeed) {
  // The printer channel asks for no file name; its output goes to LPT1.PRN, whose last three bytes
  // are a form feed and CR LF.
  ASSERT_EQ(run("P\n"), kExitInputEnded);
  const std::string spool = read_file(dir_ / "LPT1.PRN");
  ASSERT_GE(spool.size(), 3u);
  EXPECT_EQ(spool.substr(spool.size() - 3), "\f\r\n");
  EXPECT_NE(spool.find("TESSARONE"), std::string::npos);
}

TEST_F(AnalyzerProgramTest, DiskReportGetsNothingExtraAtQuit) {
  ASSERT_EQ(run("D\nRUN\n"), kExitInputEnded);
  const auto lines = split_lines(read_file(dir_ / "RUN.OUT"));
  ASSERT_FALSE(lines.empty());
  // Unlike the printer spool, the disk report's last line carries no form feed.
  EXPECT_EQ(lines.back().find('\f'), std::string::npos);
}

TEST_F(AnalyzerProgramTest, EndOfInputAtTheFirstQuestionEndsCleanly) {
  EXPECT_EQ(run(""), kExitInputEnded);
  EXPECT_NE(screen_.str().find("OUTPUT TO CONSOLE, PRINTER, OR DISK (C/P/D)? "), std::string::npos);
}

TEST_F(AnalyzerProgramTest, UnwritableReportFileEndsWithAMessageNamingIt) {
  // The missing directory makes the report unopenable: status 1, and the message names the file
  // with ".OUT" already added.
  EXPECT_EQ(run("D\nno_such_dir/RUN\n"), 1);
  EXPECT_NE(screen_.str().find("no_such_dir/RUN.OUT"), std::string::npos);
}

}  // namespace
}  // namespace vorelix::analyzer
