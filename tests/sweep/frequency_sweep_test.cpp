/*
 * Tests sweep_frequencies against the analyzer's one-frequency path. For each frequency a copy of
 * the model is moved there with set_frequency and solved, and the sweep's per-source impedance,
 * current, power and pattern figures must equal that result exactly. Further checks: the worker
 * count changes no number, the optional progress counter ends at the frequency count, and pattern
 * figures are kept only when a pattern request is passed.
 */
#include "sweep/frequency_sweep.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "analyzer/commands/solve_currents.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/wavelength.h"
#include "analyzer/solver/solution.h"
#include "analyzer/solver/solve.h"
#include "analyzer/solver/source_report.h"
#include "common/console.h"
#include "common/text_out.h"
#include "support/fixed_clock.h"
#include "support/model_builder.h"
#include "sweep/band_pattern.h"

namespace vorelix::sweep {
using namespace common;
using namespace analyzer;
using namespace test_support;
namespace {

using vorelix::test_support::build_model;
using vorelix::test_support::WireDescription;

// A horizontal dipole 0.25 m over a perfect ground, 21 segments (20 pulses),
// fed on pulse 10 and 15, with the S-parameter load Z(s) = 50 + 0.1 s on
// pulse 5 (s in radians per microsecond): the load changes with frequency.
Model loaded_dipole_over_ground(const Constants& constants) {
  Model model = build_model(constants, 299.8f, -1,
                            {WireDescription{21, {-0.25f, 0, 0.25f}, {0.25f, 0, 0.25f}, 0.001f}});
  // Sources and loads are indexed from 1 here: sources[1], sources[2] and loads[1] are set, and
  // the reports below are read from rows[1] and rows[2].
  model.source_count = 2;
  model.sources[1] = {10, 1, 0};
  model.sources[2] = {15, 0, 0.5f};
  model.load_count = 1;
  model.sparam_loads = 'Y';
  model.loads[1].pulse = 5;
  model.loads[1].order = 1;
  // Coefficient row 1 holds the 50 and 0.1 of the Z(s) named above, and row 2 holds 1.
  model.loads[1].coefficient[1][0] = 50;
  model.loads[1].coefficient[1][1] = 0.1f;
  model.loads[1].coefficient[2][0] = 1;
  return model;
}

TEST(FrequencySweep, SameRowsAsTheSolverEntryAtEachFrequency) {
  const Constants constants = make_constants();
  const Model model = loaded_dipole_over_ground(constants);
  const std::vector<Real> mhz = {250, 299.8f, 347.25f};
  // The last argument is the worker count. table.source_pulse holds the source pulses 10 and 15 as
  // floats.
  const SweepTable table = sweep_frequencies(model, constants, mhz, 2);
  ASSERT_EQ(table.source_count, 2);
  EXPECT_EQ(table.source_pulse, (std::vector<Real>{10, 15}));
  for (std::size_t f = 0; f < mhz.size(); ++f) {
    SCOPED_TRACE(mhz[f]);
    // What the menu's F then C would compute.
    auto own = std::make_unique<Model>(model);
    auto solution = std::make_unique<Solution>();
    set_frequency(*own, constants, mhz[f]);
    std::istringstream in;
    std::ostringstream screen, report_text;
    // A console on empty input, string outputs and a FixedClock let solve_currents run unattended.
    // What it writes to the screen and the report is never examined.
    Console console(in, screen, ConsoleMode{});
    TextOut report(report_text, "\r\n");
    vorelix::test_support::FixedClock clock;
    AnalyzerIo io{console, report, 'D', clock};
    Session session;
    ASSERT_EQ(solve_currents(io, *own, session, constants, *solution), SolveStatus::solved);
    const SourceReport expected = make_source_report(*own, *solution);
    ASSERT_FALSE(table.singular[f]);
    for (int s = 1; s <= 2; ++s) {
      // sample(f, s) takes the frequency index from 0 and the source number from 1.
      const SourceSample& got = table.sample(f, s);
      EXPECT_EQ(got.impedance.re, expected.rows[s].impedance.re);
      EXPECT_EQ(got.impedance.im, expected.rows[s].impedance.im);
      EXPECT_EQ(got.current.re, expected.rows[s].current.re);
      EXPECT_EQ(got.current.im, expected.rows[s].current.im);
      EXPECT_EQ(got.power, expected.rows[s].power);
      EXPECT_FALSE(got.zero_current);
    }
  }
  // The load matters: without it the first source sees another impedance.
  Model unloaded = model;
  unloaded.load_count = 0;
  const SweepTable plain = sweep_frequencies(unloaded, constants, mhz, 1);
  EXPECT_NE(plain.sample(0, 1).impedance.re, table.sample(0, 1).impedance.re);
}

TEST(FrequencySweep, WorkerCountChangesNoNumber) {
  const Constants constants = make_constants();
  const Model model = loaded_dipole_over_ground(constants);
  std::vector<Real> mhz;
  // 23 frequencies from 200 to 420 MHz in 10 MHz steps. The 40-worker case has more workers than
  // frequencies.
  for (int i = 0; i < 23; ++i) mhz.push_back(200.0f + 10.0f * static_cast<Real>(i));
  const SweepTable one = sweep_frequencies(model, constants, mhz, 1);
  for (unsigned workers : {2u, 5u, 40u}) {
    SCOPED_TRACE(workers);
    std::atomic<std::size_t> done{0};
    // The fifth argument is an optional progress counter, and it must end at 23, one count per
    // frequency.
    const SweepTable many = sweep_frequencies(model, constants, mhz, workers, &done);
    EXPECT_EQ(done.load(), mhz.size());
    ASSERT_EQ(many.samples.size(), one.samples.size());
    for (std::size_t i = 0; i < one.samples.size(); ++i) {
      const SourceSample& a = one.samples[i];
      const SourceSample& b = many.samples[i];
      // The comparison uses exact equality, so any difference in how the work is split must not
      // even change rounding.
      ASSERT_TRUE(a.impedance.re == b.impedance.re && a.impedance.im == b.impedance.im &&
                  a.current.re == b.current.re && a.current.im == b.current.im &&
                  a.power == b.power && a.zero_current == b.zero_current)
          << "sample " << i;
    }
  }
}

TEST(FrequencySweep, PatternFiguresAtEachFrequencyWhateverTheWorkers) {
  // The loaded dipole over ground: the upper half-space in 15-degree steps.
  const Constants constants = make_constants();
  const Model model = loaded_dipole_over_ground(constants);
  const std::vector<Real> mhz = {250, 280, 310, 340, 370};
  const PatternRequest request = parse_pattern_request("0,15,7,0,15,24");
  // The pattern request is the sixth argument, and nullptr there means no progress counter.
  const SweepTable one = sweep_frequencies(model, constants, mhz, 1, nullptr, &request);
  const SweepTable many = sweep_frequencies(model, constants, mhz, 3, nullptr, &request);
  ASSERT_TRUE(one.has_patterns);
  ASSERT_EQ(one.patterns.size(), mhz.size());
  for (std::size_t f = 0; f < mhz.size(); ++f) {
    SCOPED_TRACE(mhz[f]);
    // The solve entry, then the pattern rows and figures of its solution.
    auto own = std::make_unique<Model>(model);
    auto solution = std::make_unique<Solution>();
    set_frequency(*own, constants, mhz[f]);
    ASSERT_EQ(solve(*own, constants, *solution).status, SolveStatus::solved);
    const auto rows = band_pattern_rows(*own, constants, *solution, request);
    ASSERT_TRUE(rows.has_value());
    // Expected figures come from the same rows-to-grid-to-figures chain that band_pattern_test
    // checks against the analyzer's file.
    const auto expected = band_pattern_figures(request, band_pattern_grid(request, *rows));
    ASSERT_TRUE(expected.has_value());
    // The single-worker and three-worker tables must both match the direct computation.
    for (const SweepTable* table : {&one, &many}) {
      const auto& got = table->patterns[f];
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->max_db, expected->max_db);
      EXPECT_EQ(got->max_direction.zenith_deg, expected->max_direction.zenith_deg);
      EXPECT_EQ(got->max_direction.azimuth_deg, expected->max_direction.azimuth_deg);
      EXPECT_EQ(got->front_to_back_db, expected->front_to_back_db);
      EXPECT_EQ(got->front_to_rear_db, expected->front_to_rear_db);
    }
  }
  // Without a request nothing of the pattern is kept.
  const SweepTable plain = sweep_frequencies(model, constants, mhz, 2);
  EXPECT_FALSE(plain.has_patterns);
  EXPECT_TRUE(plain.patterns.empty());
}

}  // namespace
}  // namespace vorelix::sweep
