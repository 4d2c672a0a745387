// Menu N through the real analyzer: scripted sessions with the report and the
// result files on disk.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// A centre-fed dipole of 20.5 m at 7 MHz (wavelength 42.83 m), 12 segments,
// 1 V on pulse 6, no loads; the report goes to REP.OUT.
const std::string kDipole = "D\nREP\n7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\n";
// A 10.2 m monopole on a perfect ground at 7 MHz, fed at its ground pulse.
const std::string kMonopole = "D\nREP\n7\n-1\n0\n1\n10\n0,0,0\n0,0,10.2\n.001\nN\nN\n1\n1,1,0\n0\n";

using test_support::numbers;

TEST(NearFieldSession, SolvesOnlyWhenNeededAndWritesTheGridInLoopOrder) {
  ScratchDir dir;
  const auto run = test_support::run_program(
      VORELIX_ANALYZER,
      kDipole +
          "N\nE\n0,.5,2\n1,0,1\n.25,.5,3\nN\nY\nNF1\nN\nH\n1,0,0\n0,0,1\n0,0,1\nY\n0\nN\nN\nQ\n",
      dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const std::string report = read_file(dir / "REP.OUT");
  // The first N solves (source report), the second finds the currents valid.
  EXPECT_EQ(occurrences(report, "SOURCE DATA"), 1u);
  EXPECT_EQ(occurrences(report, "    NEAR FIELDS     "), 2u);
  EXPECT_LT(report.find("SOURCE DATA"), report.find("    NEAR FIELDS     "));
  EXPECT_EQ(occurrences(report, "NEAR ELECTRIC FIELDS"), 6u);
  EXPECT_EQ(occurrences(report, "NEAR MAGNETIC FIELDS"), 1u);
  EXPECT_EQ(occurrences(report, "X-COORDINATE (M): INITIAL,INCREMENT,NUMBER :  1 , 0 , 1 \r\n"),
            1u);
  EXPECT_EQ(occurrences(report, "NEW POWER LEVEL (WATTS) =  0 \r\n"), 1u);

  const auto lines = split_lines(read_file(dir / "NF1.OUT"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0].substr(0, 4), " 6 ,");
  EXPECT_EQ(lines[0].substr(lines[0].size() - 2), ",E");
  const std::vector<std::string> points = {" 0 , 1 , .25 ",  " .5 , 1 , .25 ", " 0 , 1 , .75 ",
                                           " .5 , 1 , .75 ", " 0 , 1 , 1.25 ", " .5 , 1 , 1.25 "};
  const double power = std::stod(lines[0].substr(4));
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(lines[5 + 5 * i], points[i]);
    EXPECT_EQ(numbers(lines[4 + 5 * i])[1], power);
  }
  // The dipole's power from the source report is the file's.
  EXPECT_NE(report.find("POWER = " + lines[0].substr(4, lines[0].size() - 6) + " WATTS"),
            std::string::npos);
}

TEST(NearFieldSession, FarFromTheDipoleTheNearFieldIsTheVoltsPerMetrePatternAtThatDistance) {
  // Five wavelengths broadside (214.1 m): the pattern in V/m at that radial
  // distance, then E and H at the same point.
  ScratchDir dir;
  const std::string point = "214.1,0,1\n0,0,1\n0,0,1\nN\nY\n";
  const auto run =
      test_support::run_program(VORELIX_ANALYZER,
                                kDipole + "P\nV\nN\n214.1\n90,0,1\n0,0,1\nY\nPAT\nN\nE\n" + point +
                                    "FE\nN\nH\n" + point + "FH\nQ\n",
                                dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const auto pattern = split_lines(read_file(dir / "PAT.OUT"));
  const auto e = split_lines(read_file(dir / "FE.OUT"));
  const auto h = split_lines(read_file(dir / "FH.OUT"));
  ASSERT_EQ(pattern.size(), 3u);
  ASSERT_EQ(e.size(), 6u);
  ASSERT_EQ(h.size(), 6u);
  const double far_e = numbers(pattern[2])[2];  // |E theta| in V/m at 214.1 m
  const double near_ez = numbers(e[3])[2];
  const double near_peak = numbers(e[4])[0];
  const double near_hy = numbers(h[2])[2];
  // The terms the far field leaves out are of order 1 / (k r)^2 = 1e-3.
  EXPECT_NEAR(near_ez, far_e, 0.01 * far_e);
  EXPECT_NEAR(near_peak, far_e, 0.01 * far_e);
  // Broadside the dipole's field has only Ez and Hy.
  EXPECT_LT(numbers(e[1])[2] + numbers(e[2])[2], 1e-3 * near_ez);
  EXPECT_NEAR(near_ez / near_hy, 376.7, 0.01 * 376.7);
}

TEST(NearFieldSession, OnAPerfectGroundTheTangentialElectricFieldVanishes) {
  ScratchDir dir;
  const auto run = test_support::run_program(
      VORELIX_ANALYZER, kMonopole + "N\nE\n1,3,3\n-2,5,2\n0,0,1\nN\nY\nGND\nQ\n", dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const auto lines = split_lines(read_file(dir / "GND.OUT"));
  ASSERT_EQ(lines.size(), 31u);
  for (std::size_t p = 0; p < 6; ++p) {
    const double ex = numbers(lines[1 + 5 * p])[2];
    const double ey = numbers(lines[2 + 5 * p])[2];
    const double ez = numbers(lines[3 + 5 * p])[2];
    ASSERT_GT(ez, 0) << lines[5 + 5 * p];
    EXPECT_LT(ex + ey, 1e-3 * ez) << lines[5 + 5 * p];
  }
}

// Broadside of the dipole the field is nearly all along the wire, so the
// peak is the magnitude of the Z component (the X component is a millionth of
// it).  Scaled to 1 W, a source of 1E-12 or 1E-13 V gives the fields of a 1 V
// source; the fourth powers inside the peak would underflow unscaled and give
// a peak 1/sqrt(2) too small.
TEST(NearFieldSession, AWeakSourceScaledToOneWattHasThePeakOfAnOrdinaryOne) {
  double reference = 0;
  for (const char* volts : {"1", "1E-12", "1E-13"}) {
    SCOPED_TRACE(volts);
    ScratchDir dir;
    const std::string session = "D\nREP\n7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6," +
                                std::string(volts) +
                                ",0\n0\nN\nE\n.3,0,1\n0,0,1\n0,0,1\nY\n1\nN\nY\nNF\nQ\n";
    const RunResult run = run_program(VORELIX_ANALYZER, session, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.output;
    const auto lines = split_lines(read_file(dir / "NF.OUT"));
    ASSERT_EQ(lines.size(), 6u);
    const double z_magnitude = numbers(lines[3])[2];
    const double peak = numbers(lines[4])[0];
    EXPECT_EQ(comma_fields(lines[4])[0], comma_fields(lines[3])[2]);
    if (reference == 0) reference = peak;
    // The solution of a 1E-12 V source is that of 1 V scaled, to rounding.
    EXPECT_NEAR(peak, reference, 1e-5 * reference);
    EXPECT_NEAR(z_magnitude, reference, 1e-5 * reference);
  }
}

}  // namespace
}  // namespace vorelix::test_support
