// The main menu through the real program: letters, the quit sequence on each
// report channel, end of input, and how each command leaves the solution.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// Frequency, free space, one centre-fed dipole, no loads.
const std::string kProblem = "7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\n";
// The geometry command: environment, then the same dipole again.
const std::string kGeometryAgain = "G\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\n";
const std::string kPattern = "P\nD\n90,0,1\n0,0,1\nN\n";

class MenuSessionTest : public ::testing::Test {
 protected:
  // Runs with a disk report RUN.OUT and returns the report.
  std::string report_of(const std::string& commands) {
    const auto run = run_program(VORELIX_ANALYZER, "D\nRUN\n" + kProblem + commands, dir_.path());
    EXPECT_EQ(run.exit_status, 0) << run.output;
    screen_ = run.output;
    return read_file(dir_ / "RUN.OUT");
  }
  ScratchDir dir_;
  std::string screen_;
};

TEST_F(MenuSessionTest, OnlyExactUpperCaseLettersRunCommands) {
  report_of("q\n\nCC\nQ\n");
  EXPECT_EQ(occurrences(screen_, "   COMMAND ? "), 4u);
  EXPECT_EQ(occurrences(screen_, "    VORELIX MENU    "), 4u);
}

TEST_F(MenuSessionTest, ConsoleReportEndsWithALineHoldingOneBlank) {
  const auto run = run_program(VORELIX_ANALYZER, "C\n" + kProblem + "Q\n", dir_.path());
  ASSERT_EQ(run.exit_status, 0);
  const std::string tail = "   COMMAND ? Q\n \n";
  ASSERT_GE(run.output.size(), tail.size());
  EXPECT_EQ(run.output.substr(run.output.size() - tail.size()), tail);
}

TEST_F(MenuSessionTest, EndOfInputInsideADialogueClosesTheReport) {
  const auto run = run_program(VORELIX_ANALYZER, "D\nRUN\n7\n1\n1\n12\n0,0,-10.25\n", dir_.path());
  EXPECT_EQ(run.exit_status, 2);  // cut off before Q
  EXPECT_EQ(occurrences(run.output, "?Redo from start"), 0u);
  const std::string report = read_file(dir_ / "RUN.OUT");
  EXPECT_NE(report.find("    WAVE LENGTH =  42.82857  METERS\r\n"), std::string::npos);
}

TEST_F(MenuSessionTest, EachCommandRedoesOnlyWhatTheSolutionStateAsks) {
  const struct {
    const char* name;
    std::string commands;
    std::size_t fills;
    std::size_t source_reports;
  } cases[] = {
      {"C twice fills once", "C\nN\nC\nN\nQ\n", 1, 2},
      {"X after C re-solves without a fill", "C\nN\nX\n1\n6,2,0\nC\nN\nQ\n", 1, 2},
      {"F forces a fill", "C\nN\nF\n7\nC\nN\nQ\n", 2, 2},
      {"L forces a fill", "C\nN\nL\n0\nC\nN\nQ\n", 2, 2},
      {"G forces a fill", "C\nN\n" + kGeometryAgain + "C\nN\nQ\n", 2, 2},
      {"G with no wires leaves nothing to solve", "C\nN\nG\n1\n0\nC\nN\nQ\n", 1, 1},
      {"E keeps the currents for P", "C\nN\nE\n-1\n0\n" + kPattern + "Q\n", 1, 1},
      {"P solves when needed, then C reuses", kPattern + "C\nN\nQ\n", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string report = report_of(c.commands);
    EXPECT_EQ(occurrences(report, "FILL MATRIX  : "), c.fills);
    EXPECT_EQ(occurrences(report, "    SOURCE DATA     "), c.source_reports);
  }
}

TEST_F(MenuSessionTest, EnvironmentCommandWarnsToRedoTheGeometry) {
  report_of("E\n1\nQ\n");
  EXPECT_NE(screen_.find("\n                        **** WARNING ****\n"
                         "REDO GEOMETRY TO ENSURE PROPER GROUND CONNECTION/DISCONNECTION\n\n"),
            std::string::npos);
}

// The printer spool keeps what earlier runs printed: a second run appends its
// report after the first one's quit form feed, while a disk report is written
// afresh by each run.
TEST_F(MenuSessionTest, PrinterSpoolHoldsTheReportsOfSuccessiveRunsInTurn) {
  const auto first = run_program(VORELIX_ANALYZER, "P\n" + kProblem + "Q\n", dir_.path());
  ASSERT_EQ(first.exit_status, 0) << first.output;
  const std::string after_first = read_file(dir_ / "LPT1.PRN");
  ASSERT_GE(after_first.size(), 3u);
  ASSERT_EQ(after_first.substr(after_first.size() - 3), "\f\r\n");

  // A disk report in between leaves the spool alone.
  report_of("Q\n");
  report_of("Q\n");
  EXPECT_EQ(occurrences(read_file(dir_ / "RUN.OUT"), "TESSARONE"), 1u);

  const auto second = run_program(VORELIX_ANALYZER, "P\n14\n1\n0\nQ\n", dir_.path());
  ASSERT_EQ(second.exit_status, 0) << second.output;
  const std::string spool = read_file(dir_ / "LPT1.PRN");
  ASSERT_GT(spool.size(), after_first.size());
  EXPECT_EQ(spool.substr(0, after_first.size()), after_first);
  const std::string appended = spool.substr(after_first.size());
  // The second report starts with its banner on the page after the form feed.
  EXPECT_EQ(appended.substr(0, 19 + 40 + 2), std::string(19, ' ') + std::string(40, '*') + "\r\n");
  EXPECT_NE(appended.find("FREQUENCY (MHZ): 14 \r\n"), std::string::npos) << appended;
  EXPECT_EQ(appended.find("FREQUENCY (MHZ): 7 "), std::string::npos);
  EXPECT_EQ(appended.substr(appended.size() - 3), "\f\r\n");
  EXPECT_EQ(occurrences(spool, "\f"), 2u);
  EXPECT_EQ(occurrences(spool, "TESSARONE"), 2u);
}

}  // namespace
}  // namespace vorelix::test_support
