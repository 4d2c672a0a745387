// The whole chain: the analyzer writes a currents, a pattern and a near-field
// result file; the post-processor turns each into a plot data file whose rows
// carry exactly the result file's numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// A centre-fed dipole; C saves the currents, P a gain pattern, N the near
// electric field on three points along x at two heights.
const char* const kAnalyzerSession =
    "D\nCHAIN\n7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\n"
    "C\nY\nCUR\n"
    "P\nD\n0,10,19\n0,0,1\nY\nPAT\n"
    "N\nE\n1,1,3\n0,0,1\n0,2,2\nN\nY\nNF\n"
    "Q\n";

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto run = run_program(VORELIX_ANALYZER, kAnalyzerSession, dir_.path());
    ASSERT_EQ(run.exit_status, 0) << run.output;
  }

  // Runs postproc and returns the data rows of the plot file (range line and
  // end row dropped), checking both.
  std::vector<std::vector<std::string>> plot_rows(const std::string& script,
                                                  const std::string& plot_file) {
    const auto run = run_program(VORELIX_POSTPROC, script, dir_.path());
    EXPECT_EQ(run.exit_status, 0) << run.output;
    const auto lines = split_lines(read_file(dir_ / plot_file));
    EXPECT_GE(lines.size(), 3u);
    if (lines.size() < 3) return {};
    EXPECT_EQ(comma_fields(lines.front()).size(), 4u) << "format 1 range line";
    EXPECT_EQ(lines.back(), "-1.234 ,-1.234 ");
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) rows.push_back(comma_fields(lines[i]));
    return rows;
  }

  ScratchDir dir_;
};

TEST_F(ChainTest, CurrentsMagnitudesReachThePlotFileUnchanged) {
  const auto result = split_lines(read_file(dir_ / "CUR.OUT"));
  ASSERT_EQ(comma_fields(result.front()).front(), "1") << "one wire";
  ASSERT_EQ(comma_fields(result.front()).back(), "C");
  std::vector<std::string> magnitudes;
  for (std::size_t i = 1; i + 1 < result.size(); ++i)
    magnitudes.push_back(comma_fields(result[i])[2]);
  ASSERT_EQ(result.back(), " 1 , 1 , 1 , 1");

  // Browse no further, magnitude against the row position, format 1.
  const auto rows = plot_rows("CUR\nN\n3\n1\nN\n1\nN\nN\nPCUR\nN\n", "PCUR.DAT");
  ASSERT_EQ(rows.size(), magnitudes.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0], std::to_string(i)) << "position abscissa";
    EXPECT_EQ(rows[i][1], magnitudes[i]) << "row " << i;
  }
}

TEST_F(ChainTest, PatternGainsReachThePlotFileUnchanged) {
  const auto result = split_lines(read_file(dir_ / "PAT.OUT"));
  ASSERT_EQ(result.size(), 20u);
  // Total gain against the zenith angle.
  const auto rows = plot_rows("PAT\nN\nT\nT\nN\n1\nN\nN\nPPAT\nN\n", "PPAT.DAT");
  ASSERT_EQ(rows.size(), 19u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto file_row = comma_fields(result[i + 1]);
    EXPECT_EQ(rows[i][0], file_row[0]);
    EXPECT_EQ(rows[i][1], file_row[4]);
  }
}

TEST_F(ChainTest, NearFieldMagnitudesReachThePlotFileUnchanged) {
  const auto result = split_lines(read_file(dir_ / "NF.OUT"));
  ASSERT_EQ(result.size(), 1u + 5u * 6u);
  // Magnitude of the z component against x.
  const auto rows = plot_rows("NF\nN\nX\nZ\n3\nN\n1\nN\nN\nPNF\nN\n", "PNF.DAT");
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t p = 0; p < rows.size(); ++p) {
    const auto z_component = comma_fields(result[1 + 5 * p + 2]);
    const auto coordinates = comma_fields(result[1 + 5 * p + 4]);
    EXPECT_EQ(rows[p][0], coordinates[0]) << "point " << p;
    EXPECT_EQ(rows[p][1], z_component[2]) << "point " << p;
  }
}

}  // namespace
}  // namespace vorelix::test_support
