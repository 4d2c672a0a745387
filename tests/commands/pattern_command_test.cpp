// Menu P run in-process on a short vertical element whose current is set by
// hand (the solution is marked valid, so no solver runs): the dialogue, the
// report layouts of both kinds and the pattern result file.
#include "analyzer/commands/pattern_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/command_fixture.h"
#include "support/fixed_clock.h"
#include "support/model_builder.h"
#include "support/test_support.h"

namespace vorelix::analyzer {
using namespace common;
using namespace test_support;
namespace {

// The impedance of free space, mu0 c, in ohms.
constexpr double kEta0 = 376.730313;

// Text items placed at 1-based columns, as TAB and the print zones place them.
std::string at_columns(const std::vector<std::pair<int, std::string>>& items) {
  std::string line;
  for (const auto& [column, text] : items) {
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

class PatternCommandTest : public test_support::CommandTest {
 protected:
  void SetUp() override {
    // One pulse of 0.5 m along z at the origin, 30 MHz, free space.
    *model_ =
        test_support::build_model(constants_, 30, 1, {{2, {0, 0, -0.5f}, {0, 0, 0.5f}, 0.001f}});
    solution_->current_re[1] = 1;
    solution_->total_power = 1.5f;
  }

  void run(const std::string& input, char report_choice = 'D') {
    run_command(pattern_command, input, report_choice);
  }

  // |E_theta| times the distance broadside of the element, for |I| = 1 A:
  // eta0 k L / (4 pi), eta0 = mu0 c = 376.730313 ohms.
  double broadside_field() const { return kEta0 / (4 * M_PI) * model_->wave_number * 0.5; }
};

TEST_F(PatternCommandTest, GainReportAndFileForTwoZenithAngles) {
  run("D\n0,90,2\n0,0,1\nY\n" + path("PAT") + "\n");
  const auto lines = report_lines();
  const std::string stars(20, '*');
  const std::vector<std::string> head = {
      " ",
      stars + "     FAR FIELD      " + stars,
      " ",
      "ZENITH ANGLE : INITIAL,INCREMENT,NUMBER:  0 , 90 , 2 ",
      "AZIMUTH ANGLE: INITIAL,INCREMENT,NUMBER:  0 , 0 , 1 ",
      " ",
      " ",
      "FILENAME (NAME.OUT): " + path("PAT.OUT"),
      " ",
      stars + "    PATTERN DATA    " + stars,
      at_columns(
          {{1, "ZENITH"}, {15, "AZIMUTH"}, {29, "VERTICAL"}, {43, "HORIZONTAL"}, {57, "TOTAL"}}),
      at_columns({{1, " ANGLE"},
                  {15, " ANGLE"},
                  {29, "PATTERN (DB)"},
                  {43, "PATTERN (DB)"},
                  {57, "PATTERN (DB)"}}),
      at_columns({{1, " 0 "}, {15, " 0 "}, {29, "-999 "}, {43, "-999 "}, {57, "-999 "}}),
  };
  ASSERT_EQ(lines.size(), head.size() + 1);
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i;

  // Broadside: the power gain 4 pi U / P with the radiation intensity
  // U = |rE|^2 / (2 eta0), so gain = |rE|^2 x 2 pi / eta0 / P; nothing in
  // E_phi.  The program's constants are eta0 to 1e-5 (its gain factor
  // 0.016678 against 2 pi / eta0 = 0.0166782): 5e-5 dB.
  const double gain = broadside_field() * broadside_field() * 2 * M_PI / kEta0 / 1.5;
  const double db = 10 * std::log10(gain);
  const std::string& row = lines.back();
  EXPECT_EQ(row.substr(0, 28), at_columns({{1, " 90 "}, {15, " 0 "}, {29, ""}}));
  EXPECT_NEAR(std::atof(row.substr(28, 14).c_str()), db, 1e-4);
  EXPECT_EQ(row.substr(42, 14), at_columns({{1, "-999"}, {15, ""}}));
  EXPECT_NEAR(std::atof(row.substr(56).c_str()), db, 1e-4);

  const auto file = file_lines("PAT.OUT");
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0], " 2 , 1.5 ,D");
  EXPECT_EQ(file[1], " 0 , 0 ,-999 ,-999 ,-999 ");
  EXPECT_EQ(file[2].substr(0, 9), " 90 , 0 ,");
  EXPECT_NE(file[2].find(" ,-999 ,"), std::string::npos);
  EXPECT_EQ(occurrences(read_file(dir_ / "PAT.OUT"), "\r\n"), 3u);
}

TEST_F(PatternCommandTest, AnglesAccumulateInSinglePrecisionAndTheHeaderCountsAllDirections) {
  run("D\n0,.1,11\n10,5,2\nY\n" + path("ACC.OUT") + "\n");
  const auto file = file_lines("ACC.OUT");
  ASSERT_EQ(file.size(), 23u);
  EXPECT_EQ(file[0], " 22 , 1.5 ,D");
  // Zenith fastest, then azimuth.  The angle is the running single-precision
  // sum: 0.1f is 0.100000001490116, and eight additions, each rounded to
  // float, reach 0.800000071525574 (seven digits: .8000001), nine reach
  // 0.900000095367432 (.9000001), where 8 x 0.1 and 9 x 0.1 would give .8
  // and .9.
  EXPECT_EQ(file[9].substr(0, 16), " .8000001 , 10 ,");
  EXPECT_EQ(file[10].substr(0, 16), " .9000001 , 10 ,");
  EXPECT_EQ(file[12].substr(0, 9), " 0 , 15 ,");
}

TEST_F(PatternCommandTest, FieldReportUsesMasksAndScalesMagnitudesWithThePowerLevel) {
  // I = -1 + j1 puts E_theta at -135 degrees broadside.
  solution_->current_re[1] = -1;
  solution_->current_im[1] = 1;
  run("V\nN\n0\n90,0,1\n0,0,1\nY\n" + path("V1") + "\n");
  auto lines = report_lines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[10], std::string(14, ' ') + "POWER LEVEL =  1.5  WATTS");
  EXPECT_EQ(lines[11],
            at_columns({{1, "ZENITH   AZIMUTH"}, {29, "     E(THETA)     "}, {57, "     E(PHI)"}}));
  EXPECT_EQ(lines[12], at_columns({{1, " ANGLE    ANGLE"},
                                   {29, " MAG(V/M)    PHASE(DEG)"},
                                   {57, " MAG(V/M)    PHASE(DEG)"}}));
  const std::string row = lines[13];
  // The phase of -135 does not fit "###.##" and widens the line by two.
  EXPECT_EQ(row.substr(0, 27), " 90.00      0.00           ");
  EXPECT_EQ(row.substr(37, 14), "   %-135.00   ");
  EXPECT_EQ(row.substr(51), "        0.000E+00     0.00");
  const double magnitude = std::atof(row.substr(27, 10).c_str());
  EXPECT_NEAR(magnitude, std::sqrt(2.0) * broadside_field(), 1e-3 * magnitude);

  auto file = file_lines("V1.OUT");
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0], " 1 , 1.5 ,V");
  EXPECT_EQ(file[1], " 0 ");
  EXPECT_EQ(file[2].substr(0, 10), " 90 , 0 , ");
  EXPECT_EQ(file[2].substr(file[2].size() - 14), ",-135 , 0 , 0 ");
  const double filed = std::atof(file[2].substr(10).c_str());

  // Four times the power doubles every magnitude; phases stay.
  run("V\nY\n6\nN\n0\n90,0,1\n0,0,1\nY\n" + path("V2") + "\n");
  lines = report_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "NEW POWER LEVEL =  6 "), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(14, ' ') + "POWER LEVEL =  6  WATTS"),
            lines.end());
  EXPECT_EQ(lines.back().substr(37), row.substr(37));
  EXPECT_NEAR(std::atof(lines.back().substr(27, 10).c_str()), 2 * magnitude, 2e-3 * magnitude);
  file = file_lines("V2.OUT");
  EXPECT_EQ(file[0], " 1 , 6 ,V");
  EXPECT_EQ(file[2].substr(file[2].size() - 14), ",-135 , 0 , 0 ");
  EXPECT_NEAR(std::atof(file[2].substr(10).c_str()), 2 * filed, 1e-6 * filed);
}

TEST_F(PatternCommandTest, RadialDistanceDividesTheFieldsAndIsReportedAndFiled) {
  run("V\nN\n10\n90,0,1\n0,0,1\nY\n" + path("R10") + "\n");
  const auto lines = report_lines();
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), std::string(14, ' ') + "RADIAL DISTANCE =  10  METERS"),
      lines.end());
  const auto file = file_lines("R10.OUT");
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[1], " 10 ");
  EXPECT_NEAR(std::atof(file[2].substr(10).c_str()), broadside_field() / 10, 1e-5);
}

TEST_F(PatternCommandTest, DialogueAsksAgainOnLowerCaseAndRefusedPowerFallsBack) {
  run("v\nd\nV\nx\nY\n-3\nn\nN\n-5\n90,0,0\n0,0,1\ny\nN\n", 'C');
  const std::string screen = screen_.str();
  EXPECT_EQ(occurrences(screen, "CALCULATE PATTERN IN DBI OR VOLTS/METER (D/V)? "), 3u);
  EXPECT_NE(screen.find("\n\nPRESENT POWER LEVEL =   1.5  WATTS\nCHANGE POWER LEVEL (Y/N) ? "),
            std::string::npos);
  EXPECT_EQ(occurrences(screen, "CHANGE POWER LEVEL (Y/N) ? "), 4u);
  EXPECT_EQ(occurrences(screen, "NEW POWER LEVEL (WATTS)  ? "), 1u);
  EXPECT_EQ(occurrences(screen, "\nRADIAL DISTANCE (METERS) ? "), 1u);
  EXPECT_EQ(occurrences(screen, "FILE PATTERN (Y/N)? "), 2u);
  // The count 0 became 1: one row; the power -3 fell back to 1.5 W.
  EXPECT_EQ(occurrences(screen, " 90.00      0.00    "), 1u);
  EXPECT_EQ(occurrences(screen, "POWER LEVEL =  1.5  WATTS"), 1u);
  EXPECT_EQ(occurrences(screen, "RADIAL DISTANCE = "), 0u);
  // Nothing of the dialogue is echoed on a console report.
  EXPECT_EQ(occurrences(screen, "NUMBER: "), 0u);
}

TEST_F(PatternCommandTest, NegativeCountsAndAnglesOutOfRangeAreAskedAgain) {
  run("D\n0,10,-2\n0,10,2\n0,0,-1\n400,0,1\n0,-361,1\n0,360,2\nY\n" + path("NEG") + "\n");
  const std::string screen = screen_.str();
  EXPECT_EQ(occurrences(screen, "NUMBER OF ANGLES CANNOT BE NEGATIVE\n"), 2u);
  EXPECT_EQ(occurrences(screen, "ANGLES MUST LIE FROM -360 TO 360 DEGREES\n"), 2u);
  const auto file = file_lines("NEG.OUT");
  ASSERT_EQ(file.size(), 5u);
  EXPECT_EQ(file[0], " 4 , 1.5 ,D");
}

TEST_F(PatternCommandTest, ZeroTotalPowerGivesAMessageAndNoPattern) {
  solution_->total_power = 0;
  run("D\n0,10,2\n0,0,1\nN\n");
  EXPECT_NE(screen_.str().find("TOTAL POWER IS NOT POSITIVE - NO PATTERN COMPUTED"),
            std::string::npos);
  EXPECT_EQ(occurrences(screen_.str(), "CALCULATE PATTERN"), 0u);
  EXPECT_EQ(occurrences(report_.str(), "PATTERN DATA"), 0u);
  EXPECT_EQ(occurrences(report_.str(), "NO PATTERN COMPUTED"), 1u);
}

TEST_F(PatternCommandTest, FileThatCannotBeCreatedIsFatalAndNamesTheFile) {
  const std::string name = path("missing/PAT.OUT");
  const std::string message = file_error(pattern_command, "D\n0,10,2\n0,0,1\nY\n" + name + "\n");
  EXPECT_NE(message.find(name), std::string::npos) << message;
  EXPECT_NE(message.find("No such file"), std::string::npos) << message;
}

}  // namespace
}  // namespace vorelix::analyzer
