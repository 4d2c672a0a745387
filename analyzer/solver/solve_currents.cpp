/*
 * Runs the solve with console progress and report output. model.solution_state chooses what is
 * redone: any value other than 1 or 2 refills and refactors, 1 only solves for the sources again,
 * and 2 reuses the currents. Each successful path leaves the state at 2 and prints the SOURCE DATA
 * block. A zero pivot prints the singular message, clears the currents and the power, and sets the
 * state to 0.
 */
#include "analyzer/solver/solve_currents.h"

#include <string>

#include "analyzer/solver/factor_solve.h"
#include "analyzer/solver/matrix_fill.h"
#include "analyzer/solver/source_report.h"
#include "common/progress.h"

namespace vorelix {

namespace {

// Both names are 13 characters, so the progress lines of the two phases line up.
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
  // The fill time is written after the fill has finished, so the time for adding loads is not
  // included in it.
  io.report.text(" ").end_line();
  io.report.text("FILL MATRIX  : ").text(elapsed).end_line();
  // Loads are added after the fill's time is taken.
  add_loads(model, constants, solution.matrix);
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
  // The elapsed time is measured either way but reported only on success. The message always goes
  // to the screen, and to the report only when report_choice is not 'C'.
  if (result.singular) {
    screen.text(kSingularMatrixMessage).end_line();
    if (io.report_choice != 'C') io.report.text(kSingularMatrixMessage).end_line();
    return false;
  }
  io.report.text("FACTOR MATRIX: ").text(elapsed).end_line();
  return true;
}

}  // namespace

SolveStatus solve_currents(AnalyzerIo& io, Model& model, const Constants& constants,
                           Solution& solution) {
  // States 1 and 2 both have a factored matrix, so only other states refill.
  if (model.solution_state != 1 && model.solution_state != 2) {
    fill_phase(io, model, constants, solution);
    if (!factor_phase(io, model, solution)) {
      // Nothing valid is left behind: the next command refills the matrix.
      solution.current_re = {};
      solution.current_im = {};
      solution.total_power = 0;
      model.solution_state = 0;
      io.report.flush();
      return SolveStatus::singular;
    }
  }
  // Reached from state 1 or right after a fresh factor. Setting 2 makes a repeated call skip
  // straight to the report.
  if (model.solution_state != 2) {
    source_vector(model, solution.current_re, solution.current_im);
    solve_factored(solution.matrix, solution.pivot_row, model.pulse_count, solution.current_re,
                   solution.current_im);
    model.solution_state = 2;
  }
  // The report is rebuilt and printed on every successful call, even when the currents were
  // reused.
  const SourceReport report = make_source_report(model, solution);
  solution.total_power = report.total_power;
  print_source_report(io.report, report, constants.star_rule);
  io.report.flush();
  return SolveStatus::solved;
}

}  // namespace vorelix
