#include "analyzer/commands/solve_currents.h"

#include <cmath>
#include <string>

#include "analyzer/dialogues/dialogue_text.h"
#include "analyzer/solver/factor_solve.h"
#include "analyzer/solver/matrix_fill.h"
#include "analyzer/solver/source_report.h"
#include "common/progress.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

constexpr std::string_view kFillPhase = "MATRIX FILL  ";
constexpr std::string_view kFactorPhase = "FACTOR MATRIX";

void fill_phase(AnalyzerIo& io, const Model& model, const Constants& constants,
                Solution& solution) {
  TextOut& screen = io.console.out();
  const std::string start = io.clock.time_of_day();
  screen.end_line();
  screen.text("BEGIN ").text(kFillPhase).end_line();
  screen.flush();
  fill_matrix(model, constants, solution.matrix, FillOptions{}, [&](Real fraction) {
    show_progress(screen, kFillPhase, start, fraction, io.clock.time_of_day());
  });
  const std::string elapsed = elapsed_text(start, io.clock.time_of_day());
  io.report.text(" ").end_line();
  io.report.text("FILL MATRIX  : ").text(elapsed).end_line();
  // Loads are added after the fill's time is taken.
  add_loads(model, constants, solution.matrix);
}

// A message shown instead of currents: on the console, and on the report
// channel when that is not the console.
template <typename Write>
void show_no_currents(AnalyzerIo& io, Write write) {
  write(io.console.out());
  if (io.report_choice != 'C') write(io.report);
}

// Nothing valid is left behind: the next command refills the matrix.
void discard_solution(Model& model, Solution& solution) {
  solution.current_re = {};
  solution.current_im = {};
  solution.total_power = 0;
  model.solution_state = SolutionState::matrix_stale;
}

bool finite(Real value) { return std::isfinite(value); }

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

bool factor_phase(AnalyzerIo& io, const Model& model, Solution& solution) {
  TextOut& screen = io.console.out();
  const std::string start = io.clock.time_of_day();
  screen.end_line();
  screen.text("BEGIN ").text(kFactorPhase);  // overwritten by the first progress line
  screen.flush();
  const FactorResult result =
      factor_matrix(solution.matrix, solution.pivot_row, model.pulse_count, [&](Real fraction) {
        show_progress(screen, kFactorPhase, start, fraction, io.clock.time_of_day());
      });
  const std::string elapsed = elapsed_text(start, io.clock.time_of_day());
  screen.end_line();
  if (result.singular) {
    show_no_currents(io, [](TextOut& out) { out.text(kSingularMatrixMessage).end_line(); });
    return false;
  }
  io.report.text("FACTOR MATRIX: ").text(elapsed).end_line();
  return true;
}

}  // namespace

SolveStatus solve_currents(AnalyzerIo& io, Model& model, const Constants& constants,
                           Solution& solution) {
  if (model.pulse_count < 1) {
    // The wire count was answered 0: there is nothing to fill or solve.
    io.console.out().end_line().text(kNoPulsesMessage).end_line();
    return SolveStatus::no_geometry;
  }
  if (model.solution_state == SolutionState::matrix_stale) {
    if (const int load = first_unusable_load(model, constants); load != 0) {
      show_no_currents(io, [&](TextOut& out) {
        out.text("LOAD NO.").integer(load).text(kUnusableLoadMessage).end_line();
      });
      io.report.flush();
      return SolveStatus::unusable_load;
    }
    fill_phase(io, model, constants, solution);
    if (!factor_phase(io, model, solution)) {
      discard_solution(model, solution);
      io.report.flush();
      return SolveStatus::singular;
    }
  }
  if (model.solution_state != SolutionState::currents_valid) {
    source_vector(model, solution.current_re, solution.current_im);
    solve_factored(solution.matrix, solution.pivot_row, model.pulse_count, solution.current_re,
                   solution.current_im);
    model.solution_state = SolutionState::currents_valid;
  }
  const SourceReport report = make_source_report(model, solution);
  if (!is_finite(model, solution, report)) {
    // A matrix so near to singular that the currents, or the powers and
    // impedances formed from them, overflow is as unusable as a singular one.
    show_no_currents(io, [](TextOut& out) { out.text(kSingularMatrixMessage).end_line(); });
    discard_solution(model, solution);
    io.report.flush();
    return SolveStatus::singular;
  }
  solution.total_power = report.total_power;
  print_source_report(io.report, report, constants.star_rule);
  io.report.flush();
  return SolveStatus::solved;
}

}  // namespace vorelix::analyzer
