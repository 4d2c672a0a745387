/*
 * Runs the solver with a progress object that shows each phase on the screen and times it on the
 * report. It stores the solution state the outcome leaves in the session. It then reports either
 * the source data or why there are no currents. ShownProgress gets begins, step and ends calls
 * from solve for the fill and factor phases, and keeps the phase's start time between them.
 * print_source_report writes one block per source.
 */
#include "analyzer/commands/solve_currents.h"

#include <string>

#include "analyzer/dialogues/dialogue_text.h"
#include "common/progress.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// The fill and the factorization as the screen and the report show them:
// a BEGIN line, progress lines with the time, and the elapsed time.
class ShownProgress final : public SolveProgress {
 public:
  explicit ShownProgress(AnalyzerIo& io) : io_(io) {}

  // start_ is reset at each begin, so step and ends measure from the start of their own phase.
  void begins(SolvePhase phase) override {
    TextOut& screen = io_.console.out();
    start_ = io_.clock.time_of_day();
    screen.end_line();
    screen.text("BEGIN ").text(name(phase));
    // The factorization's BEGIN line is overwritten by its first progress line.
    if (phase == SolvePhase::fill) screen.end_line();
    screen.flush();
  }
  void step(SolvePhase phase, Real fraction) override {
    show_progress(io_.console.out(), name(phase), start_, fraction, io_.clock.time_of_day());
  }
  // The fill time always goes to the report; the factor time only when the phase completed, though
  // its screen line is ended either way.
  void ends(SolvePhase phase, bool completed) override {
    const std::string elapsed = elapsed_text(start_, io_.clock.time_of_day());
    if (phase == SolvePhase::fill) {
      io_.report.text(" ").end_line();
      io_.report.text("FILL MATRIX  : ").text(elapsed).end_line();
      return;
    }
    io_.console.out().end_line();
    if (completed) io_.report.text("FACTOR MATRIX: ").text(elapsed).end_line();
  }

 private:
  // Both names are 13 characters long, so the progress lines of the two phases line up.
  static std::string_view name(SolvePhase phase) {
    return phase == SolvePhase::fill ? "MATRIX FILL  " : "FACTOR MATRIX";
  }

  AnalyzerIo& io_;
  std::string start_;
};

// A message shown instead of currents: on the console, and on the report
// channel when that is not the console.
template <typename Write>
void show_no_currents(AnalyzerIo& io, Write write) {
  // When report_choice is 'C' the report channel is the console, so writing to both would show the
  // message twice.
  write(io.console.out());
  if (io.report_choice != 'C') write(io.report);
}

}  // namespace

SolveStatus solve_currents(AnalyzerIo& io, const Model& model, Session& session,
                           const Constants& constants, Solution& solution) {
  ShownProgress progress(io);
  const SolutionState from = session.solution_state;
  const SolveOutcome outcome = solve(model, constants, solution, from, &progress);
  // Stored before the switch, so every outcome, no_geometry included, leaves its state in the
  // session.
  session.solution_state = state_after(outcome.status, from);
  switch (outcome.status) {
    case SolveStatus::no_geometry:
      // The wire count was answered 0: there is nothing to fill or solve.
      io.console.out().end_line().text(kNoPulsesMessage).end_line();
      // Returns before the flush; only the console was written.
      return outcome.status;
    case SolveStatus::unusable_load:
      show_no_currents(io, [&](TextOut& out) {
        out.text("LOAD NO.").integer(outcome.load).text(kUnusableLoadMessage).end_line();
      });
      break;
    case SolveStatus::singular:
      show_no_currents(io, [](TextOut& out) { out.text(kSingularMatrixMessage).end_line(); });
      break;
    case SolveStatus::solved:
      print_source_report(io.report, outcome.sources, constants.star_rule);
      break;
  }
  // Flushed so the phase times and results reach the report before the next command.
  io.report.flush();
  return outcome.status;
}

void print_source_report(TextOut& out, const SourceReport& report, std::string_view star_rule) {
  out.text(" ").end_line();
  out.text(star_rule).text("    SOURCE DATA     ").text(star_rule).end_line();
  // Rows are read from index 1 to count; rows[0] is never read.
  for (int s = 1; s <= report.count; ++s) {
    const SourceRow& row = report.rows[s];
    out.text("PULSE ")
        .number(row.pulse)
        .zone()
        .text("VOLTAGE = (")
        .number(row.voltage.re)
        .text(",")
        .number(row.voltage.im)
        .text("J)")
        .end_line();
    out.text(" ")
        .zone()
        .text("CURRENT = (")
        .number(row.current.re)
        .text(",")
        .number(row.current.im)
        .text("J)")
        .end_line();
    out.text(" ").zone();
    // A current of exactly 0 has no finite impedance, so fixed text stands in for the numbers.
    if (row.zero_current) {
      out.text(kZeroCurrentImpedance);
    } else {
      out.text("IMPEDANCE = (")
          .number(row.impedance.re)
          .text(",")
          .number(row.impedance.im)
          .text("J)");
    }
    out.end_line();
    out.text(" ").zone().text("POWER = ").number(row.power).text(" WATTS").end_line();
  }
  // With one source its own POWER line already gives the total.
  if (report.count > 1) {
    out.text(" ").end_line();
    out.text("TOTAL POWER = ").number(report.total_power).text("WATTS").end_line();
  }
}

}  // namespace vorelix::analyzer
