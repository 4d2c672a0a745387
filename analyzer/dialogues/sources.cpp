/*
 * Asks for the number of voltage sources and, for each one, a pulse number, a magnitude and a
 * phase, and stores the voltage as real and imaginary parts. Only the excitation changes, not the
 * matrix, so valid currents fall back to a factored matrix while a stale or factored state is left
 * as it was.
 */
#include "analyzer/dialogues/sources.h"

#include <cmath>

#include "analyzer/dialogues/dialogue_text.h"
#include "analyzer/dialogues/entry_ranges.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

constexpr const char* kCountPrompt = "NO. OF SOURCES ";
constexpr const char* kSourcePrompt = "PULSE NO., VOLTAGE MAGNITUDE, PHASE (DEGREES)";

}  // namespace

void sources_dialogue(AnalyzerIo& io, Model& model, Session& session, const Constants& constants) {
  TextOut& screen = io.console.out();
  screen.end_line();
  if (model.pulse_count < 1) {
    // No geometry has been entered yet: every pulse number would be refused
    // and the dialogue could never be left.
    screen.text(kNoPulsesMessage).end_line();
    return;
  }
  std::int16_t count = 0;
  for (;;) {
    count = ask_integer(io.console, kCountPrompt);
    // A count of zero or below becomes one, so at least one source is always asked for.
    if (count < 1) count = 1;
    if (count <= kMaxPulses) break;
    screen.text("NO. OF SOURCES EXCEEDS DIMENSION ...").end_line();
  }
  model.source_count = count;
  if (io.echo()) {
    io.report.text(" ").end_line();
    io.report.text(kCountPrompt).text(": ").integer(count).end_line();
  }

  for (int s = 1; s <= count; ++s) {
    screen.end_line();
    screen.text("SOURCE NO. ").integer(s).text(":").end_line();
    Real pulse = 0, magnitude = 0, phase = 0;
    for (;;) {
      ask(io.console, kSourcePrompt, {real_item(pulse), real_item(magnitude), real_item(phase)});
      // A refused pulse number asks for all three values again, not just the pulse.
      if (!pulse_number_accepted(io.console, model, pulse)) continue;
      if (!in_magnitude_range(magnitude, kMaxVoltage)) {
        screen.text(kVoltageRangeMessage).end_line();
      } else {
        break;
      }
    }
    if (io.echo()) echo_values(io.report, kSourcePrompt, {pulse, magnitude, phase});
    Source& source = model.sources[s];
    source.pulse = pulse;
    // Polar to rectangular form: a magnitude of 2 at a phase of 90 degrees gives about 0 + j2.
    source.voltage_re = std::cos(phase * constants.deg_to_rad) * magnitude;
    source.voltage_im = std::sin(phase * constants.deg_to_rad) * magnitude;
  }
  if (session.solution_state == SolutionState::currents_valid) {
    session.solution_state = SolutionState::factored;
  }
}

}  // namespace vorelix::analyzer
