/*
 * Asks the operating frequency until the answer is accepted, hands it to set_frequency for the
 * wavelength-dependent scalars, writes the wavelength to the report and marks the solved matrix
 * stale.
 */
#include "analyzer/dialogues/frequency.h"

#include <cmath>

#include "analyzer/dialogues/entry_ranges.h"
#include "analyzer/model/wavelength.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

void frequency_dialogue(AnalyzerIo& io, Model& model, Session& session,
                        const Constants& constants) {
  TextOut& screen = io.console.out();
  screen.end_line();
  Real frequency = 0;
  for (;;) {
    frequency = ask_real(io.console, "FREQUENCY (MHZ)");
    if (frequency < 0) {
      // A negative frequency would give a negative wavelength.
      screen.text("FREQUENCY CANNOT BE NEGATIVE").end_line();
    } else if (frequency != 0 && std::isinf(kSpeedOfLight / frequency)) {
      // The wavelength would not be a number the solver can use.
      screen.text("FREQUENCY TOO SMALL").end_line();
    } else if (frequency > kMaxFrequencyMhz) {
      screen.text(kFrequencyRangeMessage).end_line();
    } else {
      break;
    }
  }
  // A zero answer is echoed as kSpeedOfLight, while set_frequency still receives the zero itself.
  const Real stored = frequency == 0 ? kSpeedOfLight : frequency;
  if (io.echo()) {
    io.report.text(" ").end_line();
    io.report.text("FREQUENCY (MHZ):").number(stored).end_line();
  }
  const Real wavelength = set_frequency(model, constants, frequency);
  // Unlike the echo above, the wavelength line is written even when the report is the console.
  io.report.text("    WAVE LENGTH = ").number(wavelength).text(" METERS").end_line();
  // Every frequency change invalidates the solved matrix.
  session.solution_state = SolutionState::matrix_stale;
}

}  // namespace vorelix::analyzer
