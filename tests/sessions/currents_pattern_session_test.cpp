// Menu C and P through the real program: the currents file repeats the
// report's rows, and the pattern files carry the gains and fields that the
// physics of a half-wave dipole predicts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// A 20.5 m dipole at 7 MHz (0.48 wavelength), fed at its centre pulse: the
// currents saved, a dBi pattern and a V/m pattern at 4 W and 1000 m saved.
const char* const kSession =
    "D\nRUN\n7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\n"
    "C\nY\nCUR\n"
    "P\nD\n0,90,2\n0,0,1\nY\nPD\n"
    "P\nV\nY\n4\nN\n1000\n0,90,2\n0,90,2\nY\nPV\n"
    "Q\n";

class CurrentsPatternSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto run = run_program(VORELIX_ANALYZER, kSession, dir_.path());
    ASSERT_EQ(run.exit_status, 0) << run.output;
    report_ = split_lines(read_file(dir_ / "RUN.OUT"));
  }
  std::vector<std::string> file(const std::string& name) const {
    return split_lines(read_file(dir_ / name));
  }
  // The text after `prefix` on the first report line holding it.
  std::string after(const std::string& prefix) const {
    for (const auto& line : report_) {
      const auto at = line.find(prefix);
      if (at != std::string::npos) return line.substr(at + prefix.size());
    }
    ADD_FAILURE() << "no report line with " << prefix;
    return "";
  }
  ScratchDir dir_;
  std::vector<std::string> report_;
};

TEST_F(CurrentsPatternSession, CurrentsFileRepeatsTheReportRows) {
  const auto lines = file("CUR.OUT");
  ASSERT_FALSE(lines.empty());
  // Header: wires, the source report's power, kind.
  const std::string power = trim(after("POWER = ").substr(0, after("POWER = ").find("WATTS")));
  EXPECT_EQ(lines.front(), " 1 , " + power + " ,C");
  EXPECT_EQ(lines.back(), " 1 , 1 , 1 , 1");

  // Report rows of wire 1: label, then the four values at columns 15, 29, 43, 57.
  std::size_t at = 0;
  while (at < report_.size() && report_[at].rfind(" NO.", 0) != 0) ++at;
  std::vector<std::vector<std::string>> rows;
  for (++at; at < report_.size() && report_[at].size() > 57; ++at) {
    const std::string& r = report_[at];
    rows.push_back({trim(r.substr(14, 14)), trim(r.substr(28, 14)), trim(r.substr(42, 14)),
                    trim(r.substr(56))});
  }
  ASSERT_EQ(rows.size(), 13u) << "end row, 11 pulses, end row";
  ASSERT_EQ(lines.size(), 1u + rows.size() + 1u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(comma_fields(lines[1 + i]), rows[i]) << i;
  EXPECT_EQ(lines[1], " 0 , 0 , 0 , 0 ") << "free end one";
}

TEST_F(CurrentsPatternSession, GainPatternOfTheDipole) {
  const auto lines = file("PD.OUT");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(comma_fields(lines[0]).front(), "2");
  EXPECT_EQ(comma_fields(lines[0]).back(), "D");
  // Along the axis no field at all.
  EXPECT_EQ(lines[1], " 0 , 0 ,-999 ,-999 ,-999 ");
  // Broadside: a thin dipole just under half a wavelength has a gain a
  // little below the 2.15 dBi of the ideal half-wave dipole, and no E-phi.
  const auto broadside = comma_fields(lines[2]);
  ASSERT_EQ(broadside.size(), 5u);
  EXPECT_EQ(broadside[3], "-999");
  const double gain_db = std::stod(broadside[4]);
  EXPECT_GT(gain_db, 2.0);
  EXPECT_LT(gain_db, 2.16);
  EXPECT_EQ(broadside[2], broadside[4]);
}

TEST_F(CurrentsPatternSession, FieldPatternFollowsPowerGainAndDistance) {
  const double gain_db = std::stod(comma_fields(file("PD.OUT")[2])[4]);
  const auto lines = file("PV.OUT");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], " 4 , 4 ,V");
  EXPECT_EQ(lines[1], " 1000 ");
  // Peak field of P watts radiated with gain G at distance r:
  // |E| = sqrt(2 * 376.73 * P * G / (4 pi)) / r = sqrt(59.96 * P * G) / r.
  const double expected =
      std::sqrt(2 * 376.73 * 4 * std::pow(10.0, gain_db / 10) / (4 * M_PI)) / 1000;
  for (int row : {3, 5}) {  // broadside at azimuth 0 and 90
    const auto f = comma_fields(lines[static_cast<std::size_t>(row)]);
    ASSERT_EQ(f.size(), 6u);
    EXPECT_NEAR(std::stod(f[2]), expected, expected * 1e-3);
    EXPECT_EQ(f[4], "0") << "no E-phi from a vertical dipole";
  }
  EXPECT_EQ(after("              POWER LEVEL = "), " 4  WATTS");
  EXPECT_EQ(after("              RADIAL DISTANCE = "), " 1000  METERS");
}

}  // namespace
}  // namespace vorelix::test_support
