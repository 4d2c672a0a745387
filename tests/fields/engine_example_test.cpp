// The example of docs/DEVELOPING.md: a program without a console solves an
// antenna and reads its input impedance and a gain.  The test compiles the
// example, checks its numbers against the thin half-wave dipole's known
// figures, and checks that the guide shows exactly this code.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "analyzer/fields/far_field.h"
#include "analyzer/fields/pattern_rows.h"
#include "analyzer/solver/solve.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
namespace {

// [engine example]
// Input impedance of source 1 and total gain (dBi) broadside, or false.
bool impedance_and_gain(const Model& model, Complex& impedance, Real& gain_dbi) {
  const Constants constants = make_constants();
  auto solution = std::make_unique<Solution>();  // large: kept off the stack
  const SolveOutcome outcome = solve(model, constants, *solution);
  if (outcome.status != SolveStatus::solved) return false;  // outcome.load names a bad load
  impedance = outcome.sources.rows[1].impedance;
  const PatternRow row =
      pattern_row(model, constants, *solution, far_field_sources(model, constants),
                  gain_pattern(solution->total_power), 90, 0);
  gain_dbi = row.db_t;
  return true;
}
// [engine example end]

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EngineExample, SolvesADipoleAndTheGuideShowsTheSameCode) {
  const Constants constants = make_constants();
  // A centre-fed half-wave dipole at 299.7925 MHz (1 m wavelength).
  Model model = test_support::build_model(constants, 299.7925f, 1,
                                          {{22, {0, 0, -0.25f}, {0, 0, 0.25f}, 0.001f}});
  model.source_count = 1;
  model.sources[1] = {11, 1, 0};
  Complex z;
  Real gain = 0;
  ASSERT_TRUE(impedance_and_gain(model, z, gain));
  // A thin half-wave dipole: about 73 + j42 ohms and 2.15 dBi.
  EXPECT_NEAR(z.re, 80, 15);
  EXPECT_NEAR(gain, 2.15, 0.15);
  model.pulse_count = 0;
  EXPECT_FALSE(impedance_and_gain(model, z, gain));

  const std::string source = text_of(VORELIX_SOURCE_DIR "/tests/fields/engine_example_test.cpp");
  const std::string begin = "// [engine example]\n", end = "// [engine example end]\n";
  const std::size_t from = source.find(begin) + begin.size();
  const std::string example = source.substr(from, source.find(end) - from);
  ASSERT_GT(example.size(), 100u);
  EXPECT_NE(text_of(VORELIX_SOURCE_DIR "/docs/DEVELOPING.md").find("```cpp\n" + example + "```"),
            std::string::npos)
      << "docs/DEVELOPING.md does not show the example as compiled here";
}

}  // namespace
}  // namespace vorelix::analyzer
