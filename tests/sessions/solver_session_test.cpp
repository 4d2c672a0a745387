// Solver runs through the real program, the report on disk: the impedance
// of a dipole and of its image-theory monopole, and which menu commands
// refill the matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

const std::string kOpening = "D\nrun\n299.8\n";

// The dipole 0.5 m long (half a wavelength at 299.8 MHz), 20 segments,
// radius 0.01 mm, 1 V on its centre pulse 10, no loads.
const std::string kDipole = kOpening +
                            "1\n"  // free space
                            "1\n20\n0,0,-.25\n0,0,.25\n.00001\nN\nN\n"
                            "1\n10,1,0\n0\n";
// Its half: 0.25 m on a perfect ground, 10 segments, 1 V on ground pulse 1.
const std::string kMonopole = kOpening +
                              "-1\n0\n"  // perfect ground
                              "1\n10\n0,0,0\n0,0,.25\n.00001\nN\nN\n"
                              "1\n1,1,0\n0\n";

// The impedances of the IMPEDANCE lines of the report, in order.
std::vector<std::pair<double, double>> impedances(const std::string& report) {
  std::vector<std::pair<double, double>> out;
  for (const std::string& line : split_lines(report)) {
    const std::size_t at = line.find("IMPEDANCE = (");
    if (at == std::string::npos) continue;
    const char* p = line.c_str() + at + 13;
    char* end = nullptr;
    const double re = std::strtod(p, &end);
    const double im = std::strtod(end + 2, nullptr);  // past " ,"
    out.emplace_back(re, im);
  }
  return out;
}

TEST(SolverSession, DipoleAndMonopoleImpedancesThroughTheProgram) {
  ScratchDir dir_d, dir_m;
  const RunResult d = run_program(VORELIX_ANALYZER, kDipole + "C\nN\nQ\n", dir_d.path());
  const RunResult m = run_program(VORELIX_ANALYZER, kMonopole + "C\nN\nQ\n", dir_m.path());
  ASSERT_EQ(d.exit_status, 0) << d.output;
  ASSERT_EQ(m.exit_status, 0) << m.output;
  const std::string report_d = read_file(dir_d / "run.OUT");
  const auto zd = impedances(report_d);
  const auto zm = impedances(read_file(dir_m / "run.OUT"));
  ASSERT_EQ(zd.size(), 1u);
  ASSERT_EQ(zm.size(), 1u);
  EXPECT_NE(report_d.find("PULSE  10     VOLTAGE = ( 1 , 0 J)\r\n"), std::string::npos);
  // Peer solver nec2c on the same dipole (51 segments): 77.907 + j44.490 ohm.
  EXPECT_LT(std::hypot(zd[0].first - 77.907, zd[0].second - 44.490),
            0.05 * std::hypot(77.907, 44.490));
  // Image theory: half the dipole's impedance, within 1 %.
  EXPECT_NEAR(zm[0].first, zd[0].first / 2, 0.01 * zd[0].first / 2);
  EXPECT_NEAR(zm[0].second, zd[0].second / 2, 0.01 * zd[0].second / 2);
  // The screen shows both phases.
  EXPECT_NE(d.output.find("\nBEGIN MATRIX FILL  \n"), std::string::npos);
  EXPECT_NE(d.output.find("\nBEGIN FACTOR MATRIX\rFACTOR MATRIX "), std::string::npos);
}

TEST(SolverSession, FrequencyAndLoadsForceARefillButExcitationDoesNot) {
  ScratchDir dir;
  const std::string commands =
      "C\nN\n"                // fill, factor, solve
      "C\nN\n"                // report only
      "X\n1\n10,2,0\nC\nN\n"  // re-solve only
      "F\n299.8\nC\nN\n"      // refill
      "L\n0\nC\nN\n"          // refill
      "Q\n";
  const RunResult r = run_program(VORELIX_ANALYZER, kDipole + commands, dir.path());
  ASSERT_EQ(r.exit_status, 0) << r.output;
  const std::string report = read_file(dir / "run.OUT");
  EXPECT_EQ(occurrences(report, "SOURCE DATA"), 5u);
  EXPECT_EQ(occurrences(report, "\r\nFILL MATRIX  : "), 3u);
  EXPECT_EQ(occurrences(report, "\r\nFACTOR MATRIX: "), 3u);
  EXPECT_EQ(occurrences(r.output, "BEGIN MATRIX FILL"), 3u);
  EXPECT_EQ(occurrences(report, "PULSE  10     VOLTAGE = ( 2 , 0 J)"), 3u);
}

}  // namespace
}  // namespace vorelix::test_support
