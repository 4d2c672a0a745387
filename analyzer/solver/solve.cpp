/*
 * Runs one solve from the state the caller gives. With a stale matrix it checks the loads, fills
 * the matrix, adds the loads and factors it. Unless the currents are already valid, it builds the
 * source vector and solves it in place against the factored matrix. It then forms the source
 * report. When a listener is given, begins, step and ends are called around the fill and the
 * factor. A zero pivot or any non-finite result clears the currents and the total power and
 * reports singular, and state_after maps each status to the state the caller should keep.
 */
#include "analyzer/solver/solve.h"

#include <cmath>

#include "analyzer/solver/factor_solve.h"
#include "analyzer/solver/matrix_fill.h"

namespace vorelix::analyzer {

namespace {

bool finite(Real value) { return std::isfinite(value); }

// Only pulses 1 to pulse_count and sources 1 to report.count are tested, so stale entries past
// those counts never cause a rejection.
bool is_finite(const Model& model, const Solution& solution, const SourceReport& report) {
  for (int p = 1; p <= model.pulse_count; ++p) {
    if (!finite(solution.current_re[p]) || !finite(solution.current_im[p])) return false;
  }
  for (int s = 1; s <= report.count; ++s) {
    const SourceRow& row = report.rows[s];
    if (!finite(row.impedance.re) || !finite(row.impedance.im) || !finite(row.power)) {
      return false;
    }
  }
  return finite(report.total_power);
}

// load 0 means no load, and `sources` keeps its default with count 0, so a failed outcome reports
// no source rows.
SolveOutcome outcome_of(SolveStatus status, int load = 0) {
  SolveOutcome outcome;
  outcome.status = status;
  outcome.load = load;
  return outcome;
}

// Nothing valid is left behind.
SolveOutcome no_currents(Solution& solution) {
  // The matrix and pivot rows are left as they are; state_after maps singular to matrix_stale, so
  // the next solve refills them before using them.
  solution.current_re = {};
  solution.current_im = {};
  solution.total_power = 0;
  return outcome_of(SolveStatus::singular);
}

// The matrix with its loads, factored; false on a zero pivot.
bool fill_and_factor(const Model& model, const Constants& constants, Solution& solution,
                     SolveProgress* progress) {
  // The callback captures the pointer but is only wrapped when progress is non-null, so the inner
  // call never goes through a null pointer.
  auto step = [progress](SolvePhase phase) {
    return [progress, phase](Real fraction) { progress->step(phase, fraction); };
  };
  if (progress != nullptr) progress->begins(SolvePhase::fill);
  fill_matrix(model, constants, solution.matrix, FillOptions{},
              progress != nullptr ? RowProgress(step(SolvePhase::fill)) : RowProgress{});
  if (progress != nullptr) progress->ends(SolvePhase::fill, true);
  // Loads are added after the fill has ended.
  add_loads(model, constants, solution.matrix);
  if (progress != nullptr) progress->begins(SolvePhase::factor);
  const FactorResult result =
      factor_matrix(solution.matrix, solution.pivot_row, model.pulse_count,
                    progress != nullptr ? StepProgress(step(SolvePhase::factor)) : StepProgress{});
  // ends is called even on a zero pivot, with completed false, so a listener always sees a
  // matching end for each begin.
  if (progress != nullptr) progress->ends(SolvePhase::factor, !result.singular);
  return !result.singular;
}

}  // namespace

SolveOutcome solve(const Model& model, const Constants& constants, Solution& solution,
                   SolutionState from, SolveProgress* progress) {
  // Checked first, so with no pulses nothing in the solution is touched.
  if (model.pulse_count < 1) return outcome_of(SolveStatus::no_geometry);
  if (from == SolutionState::matrix_stale) {
    // The loads are checked before the fill, so an unusable load leaves the matrix and currents as
    // they were, and state_after keeps `from`.
    if (const int load = first_unusable_load(model, constants); load != 0) {
      return outcome_of(SolveStatus::unusable_load, load);
    }
    if (!fill_and_factor(model, constants, solution, progress)) return no_currents(solution);
  }
  // The source vector is written into the current arrays and then overwritten in place by the
  // solved currents.
  if (from != SolutionState::currents_valid) {
    source_vector(model, solution.current_re, solution.current_im);
    solve_factored(solution.matrix, solution.pivot_row, model.pulse_count, solution.current_re,
                   solution.current_im);
  }
  SolveOutcome outcome;
  outcome.sources = make_source_report(model, solution);
  // A matrix so near to singular that the currents, or the powers and
  // impedances formed from them, overflow is as unusable as a singular one.
  if (!is_finite(model, solution, outcome.sources)) return no_currents(solution);
  // The total is stored only after every value has been found finite.
  solution.total_power = outcome.sources.total_power;
  return outcome;
}

// For example, singular from factored gives matrix_stale, while unusable_load from factored gives
// factored back.
SolutionState state_after(SolveStatus status, SolutionState from) {
  switch (status) {
    case SolveStatus::solved:
      return SolutionState::currents_valid;
    case SolveStatus::singular:
      return SolutionState::matrix_stale;
    case SolveStatus::unusable_load:
    case SolveStatus::no_geometry:
      break;
  }
  return from;
}

}  // namespace vorelix::analyzer
