// Menu N run in-process: the dialogue, the report blocks and the near-field
// result file, on a small dipole whose currents are set by hand (the
// solution is marked valid, so no solver runs).
#include "analyzer/commands/near_field_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/model/constants.h"
#include "common/question.h"
#include "support/command_fixture.h"
#include "support/fixed_clock.h"
#include "support/model_builder.h"
#include "support/test_support.h"

namespace vorelix::analyzer {
using namespace common;
using namespace test_support;
namespace {

// Runs the near-field command through run_command on the fixture's model, then reads the report,
// the screen and the result files left in dir_.
class NearFieldCommandTest : public test_support::CommandTest {
 protected:
  void SetUp() override {
    // A z-directed wire of 3 segments from z = -0.75 to 0.75 at 100 MHz:
    // points 1 to 4, pulses 1 and 2 centred on points 2 and 3, both ends free.
    *model_ = build_model(constants_, 100, 1, {{3, {0, 0, -0.75f}, {0, 0, 0.75f}, 0.001f}});
    // Both pulses carry 0.5 - j0.25 A. A total_power of 100 W is the present power level, and the
    // file header states it unless the dialogue changes it.
    solution_->current_re[1] = 0.5f;
    solution_->current_im[1] = -0.25f;
    solution_->current_re[2] = 0.5f;
    solution_->current_im[2] = -0.25f;
    solution_->total_power = 100;
  }

  // Runs the command on `input` with the report channel on a disk file
  // ('D') or on the console ('C').
  void run(const std::string& input, char report_choice = 'D') {
    run_command(near_field_command, input, report_choice);
  }
};

TEST_F(NearFieldCommandTest, GridRunsXFastestThenYThenZIntoAFileOfOnePlusFiveLinesPerPoint) {
  // X runs from 0 by .5 for 2 values, Y is 1 for one value, and Z runs from .25 by .5 for 3
  // values. That gives 2 x 1 x 3 = 6 points, so the file holds a header and 6 x 5 lines = 31. N
  // keeps the power, Y saves, and NF1 gets ".OUT".
  run("E\n0,.5,2\n1,0,1\n.25,.5,3\nN\nY\n" + path("NF1") + "\n");
  const auto lines = file_lines("NF1.OUT");
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], " 6 , 100 ,E");
  const std::vector<std::string> points = {" 0 , 1 , .25 ",  " .5 , 1 , .25 ", " 0 , 1 , .75 ",
                                           " .5 , 1 , .75 ", " 0 , 1 , 1.25 ", " .5 , 1 , 1.25 "};
  std::vector<std::string> report_points;
  for (const auto& line : report_lines()) {
    if (line.find("FIELD POINT: ") != std::string::npos) report_points.push_back(line);
  }
  ASSERT_EQ(report_points.size(), 6u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(lines[5 + 5 * i], points[i]) << "point " << i + 1;
    // Line 4 of each point: the peak, then the power level again.
    EXPECT_EQ(lines[4 + 5 * i].substr(lines[4 + 5 * i].find(',')), ", 100 ");
  }
  EXPECT_EQ(report_points[1], std::string(9, ' ') + "FIELD POINT: X =  .5  Y =  1  Z =  .25 ");
  EXPECT_EQ(report_points[5], std::string(9, ' ') + "FIELD POINT: X =  .5  Y =  1  Z =  1.25 ");
}

TEST_F(NearFieldCommandTest, FileLinesEndWithCarriageReturnLineFeed) {
  // One point: the header and its five lines end in CR LF, six in all, and each line feed belongs
  // to one of them. The name already has an extension, so it is used as typed.
  run("H\n0,0,1\n0,0,1\n0,0,1\nN\nY\n" + path("CRLF.DAT") + "\n");
  const std::string text = read_file(dir_ / "CRLF.DAT");
  EXPECT_EQ(occurrences(text, "\r\n"), 6u);
  EXPECT_EQ(occurrences(text, "\n"), 6u);
  EXPECT_EQ(text.substr(0, 13), " 1 , 100 ,H\r\n");
}

TEST_F(NearFieldCommandTest, ReportBlockHeadingsAndUnitsForBothKinds) {
  // One point at (0, 0, 2), power kept, no file. That gives fifteen report lines: the title block,
  // the three echoed answers and a blank, then the heading, the point, two header rows, three
  // component rows and the peak. The magnetic run below changes only the heading and the units.
  run("E\n0,0,1\n0,0,1\n2,0,1\nN\nN\n");
  auto lines = report_lines();
  ASSERT_GE(lines.size(), 13u);
  const std::string stars(20, '*');
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[1], stars + "    NEAR FIELDS     " + stars);
  EXPECT_EQ(lines[2], " ");
  // The echoed answers come next on a disk report.
  EXPECT_EQ(lines[3], "X-COORDINATE (M): INITIAL,INCREMENT,NUMBER :  0 , 0 , 1 ");
  EXPECT_EQ(lines[5], "Z-COORDINATE (M): INITIAL,INCREMENT,NUMBER :  2 , 0 , 1 ");
  EXPECT_EQ(lines[6], " ");
  EXPECT_EQ(lines[7], stars + "NEAR ELECTRIC FIELDS" + stars);
  EXPECT_EQ(lines[8], std::string(9, ' ') + "FIELD POINT: X =  0  Y =  0  Z =  2 ");
  EXPECT_EQ(lines[9], "  VECTOR      REAL          IMAGINARY     MAGNITUDE     PHASE");
  EXPECT_EQ(lines[10], " COMPONENT     V/M           V/M           V/M           DEG");
  EXPECT_EQ(lines[11].substr(0, 14), "   X          ");
  EXPECT_EQ(lines[12].substr(0, 14), "   Y          ");
  EXPECT_EQ(lines[13].substr(0, 14), "   Z          ");
  EXPECT_EQ(lines[14].substr(0, 27), "   MAXIMUM OR PEAK FIELD = ");
  EXPECT_EQ(lines[14].substr(lines[14].size() - 5), " V/M ");
  EXPECT_EQ(lines.size(), 15u);

  run("H\n0,0,1\n0,0,1\n2,0,1\nN\nN\n");
  lines = report_lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[7], stars + "NEAR MAGNETIC FIELDS" + stars);
  EXPECT_EQ(lines[10], " COMPONENT     AMPS/M        AMPS/M        AMPS/M        DEG");
  EXPECT_EQ(lines[14].substr(lines[14].size() - 8), " AMPS/M ");
}

TEST_F(NearFieldCommandTest,
       ComponentRowsPutTheirNumbersAtColumnsFifteenTwentyNineFortyThreeFiftySeven) {
  run("E\n.3,0,1\n.2,0,1\n.1,0,1\nN\nN\n");
  const auto lines = report_lines();
  ASSERT_EQ(lines.size(), 15u);
  for (int row = 11; row <= 13; ++row) {
    const std::string& line = lines[row];
    ASSERT_GE(line.size(), 58u) << line;
    // The 0-based indices 14, 28, 42 and 56 are the report's columns 15, 29, 43 and 57.
    for (std::size_t column : {14u, 28u, 42u, 56u}) {
      // Each number starts with its sign position right at the column and
      // is preceded by a blank.
      EXPECT_TRUE(line[column] == ' ' || line[column] == '-') << line;
      EXPECT_EQ(line[column - 1], ' ') << line;
      EXPECT_NE(line.substr(column + 1, 1), " ") << line;
    }
  }
}

TEST_F(NearFieldCommandTest, ConsoleDialogueShowsItsQuestionsAndAsksAgainOnLowerCase) {
  // The lower-case "e" is refused and the kind question is asked again. The lower-case "y" to the
  // save question is refused the same way before N, so that question shows twice.
  run("e\nE\n0,0,0\n0,0,1\n1,0,1\nN\ny\nN\n", 'C');
  const std::string screen = screen_.str();
  EXPECT_EQ(occurrences(screen, "ELECTRIC OR MAGNETIC NEAR FIELDS (E/H) ? "), 2u);
  EXPECT_NE(
      screen.find("\nFIELD LOCATION(S):\n   X-COORDINATE (M): INITIAL,INCREMENT,NUMBER ? 0,0,0\n"),
      std::string::npos);
  EXPECT_NE(screen.find("\n\nPRESENT POWER LEVEL IS  100  WATTS\nCHANGE POWER LEVEL (Y/N) ? N\n"),
            std::string::npos);
  EXPECT_EQ(occurrences(screen, "\nSAVE TO A FILE (Y/N) ? "), 2u);
  // On the console report nothing of the dialogue is echoed.
  EXPECT_EQ(occurrences(screen, "-COORDINATE (M): INITIAL,INCREMENT,NUMBER :"), 0u);
  EXPECT_EQ(occurrences(screen, "NEAR ELECTRIC FIELDS"), 1u);
}

TEST_F(NearFieldCommandTest, ZeroCountBecomesOneAndTheEchoShowsOne) {
  // All three counts are 0 and each is taken as 1, so the grid is the single point (0, 0, 1).
  run("E\n0,.1,0\n0,.1,0\n1,.1,0\nN\nN\n");
  const auto lines = report_lines();
  EXPECT_EQ(lines[3], "X-COORDINATE (M): INITIAL,INCREMENT,NUMBER :  0 , .1 , 1 ");
  EXPECT_EQ(lines[4], "Y-COORDINATE (M): INITIAL,INCREMENT,NUMBER :  0 , .1 , 1 ");
  EXPECT_EQ(occurrences(report_.str(), "FIELD POINT: "), 1u);
}

TEST_F(NearFieldCommandTest, NegativeCountIsRefusedAndAskedAgain) {
  // The count -2 is refused with one message and the X question is repeated. The report echoes
  // only the accepted "0,0,2", whose two X values give two points.
  run("E\n0,0,-2\n0,0,2\n0,0,1\n1,0,1\nN\nN\n");
  const std::string screen = screen_.str();
  EXPECT_EQ(occurrences(screen, "   X-COORDINATE (M): INITIAL,INCREMENT,NUMBER ? "), 2u);
  EXPECT_EQ(occurrences(screen, "NUMBER OF POINTS CANNOT BE NEGATIVE"), 1u);
  EXPECT_EQ(occurrences(report_.str(), "X-COORDINATE"), 1u);
  EXPECT_EQ(occurrences(report_.str(), "FIELD POINT: "), 2u);
}

TEST_F(NearFieldCommandTest, PowerLevelOfZeroOrBelowFallsBackToTotalPowerAndIsEchoedAsTyped) {
  for (const std::string typed : {"0", "-5"}) {
    // Y, then the typed power, then X, which is neither Y nor N and brings the change question
    // back, then N: three change questions but one power question. The header keeps 100 W. The
    // echo shows the text as typed, "0" with a blank in front for its sign and "-5" without.
    run("H\n0,0,1\n0,0,1\n1,0,1\nY\n" + typed + "\nX\nN\nY\n" + path("P.OUT") + "\n");
    EXPECT_EQ(file_lines("P.OUT")[0], " 1 , 100 ,H") << typed;
    const auto lines = report_lines();
    EXPECT_EQ(lines[6], " ");
    EXPECT_EQ(lines[7],
              "NEW POWER LEVEL (WATTS) = " + std::string(typed == "0" ? " " : "") + typed + " ");
    EXPECT_EQ(lines[8], " ");
    EXPECT_EQ(lines[9], "FILENAME (NAME.OUT) " + path("P.OUT"));
  }
  EXPECT_EQ(occurrences(screen_.str(), "CHANGE POWER LEVEL (Y/N) ? "), 3u);
  EXPECT_EQ(occurrences(screen_.str(), "NEW POWER LEVEL (WATTS)  ? "), 1u);
}

TEST_F(NearFieldCommandTest, DoublingThePowerScalesEveryValueBySqrtTwoAndKeepsThePhases) {
  for (const std::string kind : {"E", "H"}) {
    // Two X values, one Y and two Z give 4 points and 21 file lines, written once at 100 W and
    // once at 200 W.
    const std::string grid = kind + "\n.1,.2,2\n.05,0,1\n-.3,.4,2\n";
    run(grid + "N\nY\n" + path("P100") + "\n");
    run(grid + "Y\n200\nN\nY\n" + path("P200") + "\n");
    const auto base = file_lines("P100.OUT");
    const auto doubled = file_lines("P200.OUT");
    ASSERT_EQ(base.size(), 21u);
    ASSERT_EQ(doubled.size(), 21u);
    EXPECT_EQ(doubled[0], " 4 , 200 ," + kind);
    for (std::size_t point = 0; point < 4; ++point) {
      for (std::size_t row = 0; row < 4; ++row) {
        const std::size_t line = 1 + 5 * point + row;
        const auto a = numbers(base[line]);
        const auto b = numbers(doubled[line]);
        ASSERT_EQ(a.size(), b.size());
        // Re, Im, magnitude (or the peak): the factor sqrt(200 / 100), each
        // value rounded to 7 digits in the file.
        const std::size_t scaled = row < 3 ? 3 : 1;
        for (std::size_t i = 0; i < scaled; ++i) {
          // The relative slack of 2e-6 covers seven-digit rounding in both files; the 1e-30 term
          // lets a zero value compare equal.
          EXPECT_NEAR(b[i], std::sqrt(2.0) * a[i], 2e-6 * std::abs(b[i]) + 1e-30)
              << kind << " line " << line;
        }
        // Rows 0 to 2 are the components, whose fourth number is the phase. Row 3 holds the peak
        // and then the power, so only its first number scales.
        if (row < 3) {
          EXPECT_EQ(a[3], b[3]) << kind << " phase, line " << line;
        }
      }
      EXPECT_EQ(base[5 + 5 * point], doubled[5 + 5 * point]);
    }
  }
}

TEST_F(NearFieldCommandTest, ReportRowsRepeatTheFileNumbers) {
  // One point saved gives two report lines more than the 15 of the unsaved case, so the component
  // rows sit at 13 to 15 and the peak at 16. Joining a report row's fixed-width fields with commas
  // lets numbers() read it the way it reads the file row.
  run("E\n.4,0,1\n0,0,1\n.2,0,1\nN\nY\n" + path("SAME") + "\n");
  const auto file = file_lines("SAME.OUT");
  const auto report = report_lines();
  ASSERT_EQ(file.size(), 6u);
  ASSERT_EQ(report.size(), 17u);
  for (int row = 0; row < 3; ++row) {
    // The report row's numbers, read at their columns, are the file row's.
    const std::string& line = report[13 + row];
    const std::string joined = line.substr(14, 14) + "," + line.substr(28, 14) + "," +
                               line.substr(42, 14) + "," + line.substr(56);
    EXPECT_EQ(numbers(joined), numbers(file[1 + row])) << line;
  }
  EXPECT_EQ(report[16],
            "   MAXIMUM OR PEAK FIELD = " + file[4].substr(0, file[4].find(',')) + " V/M ");
}

TEST_F(NearFieldCommandTest, TheLastPowerLevelTypedIsTheOneUsed) {
  // The power is changed twice, to 25 and then to 400; only 400 reaches the header.
  run("E\n0,0,1\n0,0,1\n1,0,1\nY\n25\nY\n400\nN\nY\n" + path("Q") + "\n");
  EXPECT_EQ(file_lines("Q.OUT")[0], " 1 , 400 ,E");
}

TEST_F(NearFieldCommandTest, FileNameWithAnExtensionIsUsedUnchanged) {
  run("E\n0,0,1\n0,0,1\n1,0,1\nN\nY\n" + path("NF1.TXT") + "\n");
  EXPECT_EQ(file_lines("NF1.TXT").size(), 6u);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "NF1.TXT.OUT"));
}

TEST_F(NearFieldCommandTest, FileThatCannotBeCreatedIsFatalAndNamesTheFile) {
  // The directory does not exist. NF has no extension, so the name in the error is NF.OUT.
  const std::string name = path("missing/NF");
  const std::string message =
      file_error(near_field_command, "E\n0,0,1\n0,0,1\n1,0,1\nN\nY\n" + name + "\n");
  EXPECT_NE(message.find(name + ".OUT"), std::string::npos) << message;
}

TEST_F(NearFieldCommandTest, GridTooLargeForTheFileHeaderRefusesTheFileButNotTheReport) {
  // 128 x 256 = 32768 points: one more than the header can state.
  run("H\n0,.01,128\n0,.01,256\n1,0,1\nN\nY\nY\nN\n");
  // The save answer Y is refused twice with the message, and N ends the question after three
  // askings. No file name is asked, yet all 32768 points are reported.
  const std::string screen = screen_.str();
  EXPECT_EQ(occurrences(screen, "TOO MANY FIELD POINTS FOR A RESULT FILE (AT MOST 32767)"), 2u);
  EXPECT_EQ(occurrences(screen, "SAVE TO A FILE (Y/N) ? "), 3u);
  EXPECT_EQ(occurrences(screen, "FILENAME"), 0u);
  EXPECT_EQ(occurrences(report_.str(), "FIELD POINT: "), 32768u);
}

TEST_F(NearFieldCommandTest, GridOfExactly32767PointsCanBeSaved) {
  // 7 x 31 x 151 = 32767.
  run("H\n0,.01,7\n0,.01,31\n1,.01,151\nN\nY\n" + path("BIG") + "\n");
  const auto lines = file_lines("BIG.OUT");
  ASSERT_EQ(lines.size(), 1u + 5u * 32767u);
  EXPECT_EQ(lines[0], " 32767 , 100 ,H");
}

TEST_F(NearFieldCommandTest, TotalPowerNotAboveZeroGivesAMessageAndReturnsWithoutQuestions) {
  // With no positive power the command prints its message and returns before any question, so
  // empty input is enough. The report copy starts with the blank line " " and ends its lines in CR
  // LF.
  for (const Real power : {0.0f, -3.0f}) {
    solution_->total_power = power;
    run("");
    EXPECT_EQ(screen_.str(), "\nTOTAL POWER IS NOT POSITIVE - NO NEAR FIELDS COMPUTED\n") << power;
    EXPECT_EQ(report_.str(), " \r\nTOTAL POWER IS NOT POSITIVE - NO NEAR FIELDS COMPUTED\r\n");
  }
}

TEST_F(NearFieldCommandTest, EndOfInputInTheDialogueLeavesNoFile) {
  // Input stops after the Y coordinates, so EndOfInput is thrown before any save question and the
  // directory stays empty.
  EXPECT_THROW(run("E\n0,0,1\n0,0,1\n"), EndOfInput);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

}  // namespace
}  // namespace vorelix::analyzer
