// The sweep's pattern rows against the pattern file the real analyzer writes
// for the same antenna, frequency and grid: every angle and gain digit for
// digit, on grids whose steps are not exact in binary (the angles are
// accumulated as the pattern command accumulates them).
#include "sweep/band_pattern.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/model/constants.h"
#include "analyzer/model/wavelength.h"
#include "analyzer/solver/solution.h"
#include "analyzer/solver/solve.h"
#include "common/question.h"
#include "session/session_model.h"
#include "support/test_support.h"

namespace vorelix::sweep {
using namespace analyzer;
using namespace test_support;
namespace {

// Three parallel elements fed on the middle one, up to the first menu command.
const std::string kArray =
    "1\n3\n"
    "16\n-0.2,0,-0.25\n-0.2,0,0.25\n0.001\nN\n"
    "16\n0,0,-0.235\n0,0,0.235\n0.001\nN\n"
    "16\n0.15,0,-0.22\n0.15,0,0.22\n0.001\nN\nN\n"
    "1\n23,1,0\n0\n";

// Strips only spaces, not tabs, from both ends. This lets the row's padded text fields and the
// file's comma fields compare on their digits alone.
std::string trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Two grids at two frequencies each, so four analyzer runs in all. The second grid's starts and
// steps (1.5, 2.7, .1, 4.9) make the row angles match the file only if they are summed up step by
// step in the same order.
TEST(BandPattern, RowsAreTheAnalyzersPatternFileDigitForDigit) {
  struct Grid {
    const char* zenith;
    const char* azimuth;
  };
  for (const Grid grid : {Grid{"0,3,61", "0,5,72"}, Grid{"1.5,2.7,60", ".1,4.9,73"}}) {
    for (const char* mhz : {"287.3", "310"}) {
      SCOPED_TRACE(std::string(mhz) + " MHz, " + grid.zenith + " / " + grid.azimuth);
      ScratchDir dir;
      // The analyzer script selects C, types the frequency and the array, then runs the pattern
      // command P with disk output D and both grid lines, and answers Y and PAT. The run leaves
      // PAT.OUT in the scratch directory.
      const RunResult run = run_program(VORELIX_ANALYZER,
                                        std::string("C\n") + mhz + "\n" + kArray + "P\nD\n" +
                                            grid.zenith + "\n" + grid.azimuth + "\nY\nPAT\nQ\n",
                                        dir.path());
      ASSERT_EQ(run.exit_status, 0) << run.output;
      const std::vector<std::string> file = split_lines(read_file(dir / "PAT.OUT"));

      // The same antenna is rebuilt from a session script typed at 7 MHz. set_frequency then moves
      // it to the tested frequency, so only the frequency differs from a direct build.
      write_file(dir / "a.session", "C\n7\n" + kArray + "C\nQ\n");
      const Constants constants = make_constants();
      const std::unique_ptr<Model> model =
          session::model_from_session((dir / "a.session").string(), constants);
      Real frequency = 0;
      // parse_number is the keyboard's number parser, so frequency is the same float the analyzer
      // stored for the typed text.
      ASSERT_TRUE(common::parse_number(mhz, frequency));
      set_frequency(*model, constants, frequency);
      auto solution = std::make_unique<Solution>();
      ASSERT_EQ(solve(*model, constants, *solution).status, SolveStatus::solved);
      // The request text is the zenith numbers followed by the azimuth numbers, joined by one
      // comma into a six-number list.
      const PatternRequest request =
          parse_pattern_request(std::string(grid.zenith) + "," + grid.azimuth);
      const auto rows = band_pattern_rows(*model, constants, *solution, request);
      ASSERT_TRUE(rows.has_value());
      // The file has one line more than there are rows, and that first line is never compared: row
      // r is matched against file line r + 1.
      ASSERT_EQ(file.size(), rows->size() + 1);
      for (std::size_t r = 0; r < rows->size(); ++r) {
        const PatternRow& row = (*rows)[r];
        const std::vector<std::string> expected = comma_fields(file[r + 1]);
        ASSERT_EQ(expected.size(), 5u);
        // The five fields are compared as text in file order: theta, phi, then the three dB
        // columns.
        const std::vector<std::string> got = {
            trimmed(row.theta_text.view()), trimmed(row.phi_text.view()),
            trimmed(row.db_v_text.view()), trimmed(row.db_h_text.view()),
            trimmed(row.db_t_text.view())};
        for (std::size_t k = 0; k < 5; ++k) {
          ASSERT_EQ(got[k], trimmed(expected[k])) << "direction " << r + 1 << ": " << file[r + 1];
        }
      }
      // The grid the figures see holds the file's angles and total gains.
      const figures::PatternGrid g = band_pattern_grid(request, *rows);
      EXPECT_EQ(g.zenith_count() * g.azimuth_count(), rows->size());
      const std::string last = trimmed(comma_fields(file.back())[4]);
      // The file's last total gain is parsed as a float and then widened. Equality holds only if
      // the grid keeps the row's float gain exactly as a double.
      EXPECT_EQ(g.gain_db.back(), static_cast<double>(std::strtof(last.c_str(), nullptr)));
    }
  }
}

TEST(BandPattern, NoRowsForAnInputPowerThePatternCommandRefuses) {
  auto solution = std::make_unique<Solution>();
  const Constants constants = make_constants();
  // A default model is enough: the refusal here rests only on the solution's total_power.
  auto model = std::make_unique<Model>();
  const PatternRequest request = parse_pattern_request("0,90,3,0,90,4");
  for (const Real power : {0.0f, -1.0f, 1e-31f}) {
    solution->total_power = power;
    EXPECT_FALSE(band_pattern_rows(*model, constants, *solution, request).has_value()) << power;
  }
}

}  // namespace
}  // namespace vorelix::sweep
