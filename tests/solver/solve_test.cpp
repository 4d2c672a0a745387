// The solve entry without a console: its outcomes, the phases it reports and
// the work each starting state does.
#include "analyzer/solver/solve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analyzer/model/constants.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

// A 0.5 m wire of 6 segments (5 pulses) at 299.8 MHz, fed on pulse 3.
Model fed_wire(const Constants& constants) {
  Model model =
      build_model(constants, 299.8f, 1, {WireDescription{6, {0, 0, 0}, {0, 0, 0.5f}, 0.001f}});
  model.source_count = 1;
  model.sources[1] = {3, 1, 0};
  return model;
}

// The phases as a string: "f<" begins the fill, "f." a step, "f>" its end
// ("f!" an end that did not complete); "k" the factorization.
class Recorder final : public SolveProgress {
 public:
  void begins(SolvePhase phase) override { log += letter(phase) + "<"; }
  void step(SolvePhase phase, Real) override { log += letter(phase) + "."; }
  void ends(SolvePhase phase, bool completed) override {
    log += letter(phase) + (completed ? ">" : "!");
  }
  std::string log;

 private:
  static std::string letter(SolvePhase phase) { return phase == SolvePhase::fill ? "f" : "k"; }
};

TEST(Solve, SolvedOutcomeCarriesTheSourceRowsAndThePhases) {
  const Constants constants = make_constants();
  const Model model = fed_wire(constants);
  auto solution = std::make_unique<Solution>();
  Recorder recorder;
  const SolveOutcome outcome =
      solve(model, constants, *solution, SolutionState::matrix_stale, &recorder);
  ASSERT_EQ(outcome.status, SolveStatus::solved);
  // Five fill rows, four elimination steps.
  EXPECT_EQ(recorder.log, "f<f.f.f.f.f.f>k<k.k.k.k.k>");
  ASSERT_EQ(outcome.sources.count, 1);
  EXPECT_EQ(outcome.sources.rows[1].current.re, solution->current_re[3]);
  EXPECT_EQ(outcome.sources.total_power, solution->total_power);
  EXPECT_GT(solution->total_power, 0);
  EXPECT_EQ(state_after(outcome.status, SolutionState::matrix_stale),
            SolutionState::currents_valid);

  // A new excitation on the factored matrix: no phase runs, the currents scale.
  Model doubled = model;
  doubled.sources[1].voltage_re = 2;
  Recorder again;
  const SolveOutcome resolved =
      solve(doubled, constants, *solution, SolutionState::factored, &again);
  ASSERT_EQ(resolved.status, SolveStatus::solved);
  EXPECT_EQ(again.log, "");
  EXPECT_FLOAT_EQ(resolved.sources.rows[1].current.re, 2 * outcome.sources.rows[1].current.re);
}

TEST(Solve, OutcomesWithoutCurrentsKeepTheirReasonAndLeaveTheStateAsItWas) {
  const Constants constants = make_constants();
  auto solution = std::make_unique<Solution>();
  Recorder recorder;
  EXPECT_EQ(solve(Model{}, constants, *solution, SolutionState::matrix_stale, &recorder).status,
            SolveStatus::no_geometry);

  // The second load is an S-parameter load 50 / 0: nothing is filled.
  Model model = fed_wire(constants);
  model.sparam_loads = 'Y';
  model.load_count = 2;
  for (int l = 1; l <= 2; ++l) {
    model.loads[l].pulse = static_cast<Real>(l);
    model.loads[l].order = 1;
    model.loads[l].coefficient[1][0] = 50;
  }
  model.loads[1].coefficient[2][0] = 1;
  const SolveOutcome outcome =
      solve(model, constants, *solution, SolutionState::matrix_stale, &recorder);
  EXPECT_EQ(outcome.status, SolveStatus::unusable_load);
  EXPECT_EQ(outcome.load, 2);
  EXPECT_EQ(recorder.log, "");
  EXPECT_EQ(state_after(outcome.status, SolutionState::matrix_stale), SolutionState::matrix_stale);

  // Currents that overflow the powers are no currents: cleared, matrix stale.
  Model overflowing = fed_wire(constants);
  overflowing.sources[1].voltage_re = 3E38f;
  const SolveOutcome singular = solve(overflowing, constants, *solution);
  EXPECT_EQ(singular.status, SolveStatus::singular);
  EXPECT_EQ(solution->current_re[3], 0);
  EXPECT_EQ(solution->total_power, 0);
  EXPECT_EQ(state_after(singular.status, SolutionState::factored), SolutionState::matrix_stale);
}

}  // namespace
}  // namespace vorelix::analyzer
