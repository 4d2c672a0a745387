#include "analyzer/model/frequency.h"

#include <cmath>

#include "analyzer/model/entry_ranges.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// Speed of light in units of 10^6 m/s: wavelength in metres = 299.8 / MHz.
constexpr Real kSpeedOfLight = 299.8f;

}  // namespace

Real set_frequency(Model& model, const Constants& constants, Real frequency_mhz) {
  model.frequency_mhz = frequency_mhz == 0 ? kSpeedOfLight : frequency_mhz;
  const Real wavelength = kSpeedOfLight / model.frequency_mhz;
  model.difference_step = wavelength * 0.001f;
  // The product is formed in double precision, then rounded to single.
  model.impedance_scale = static_cast<Real>(static_cast<double>(wavelength) * 4.77783352);
  model.small_radius_limit = wavelength * 0.0001f;
  const Real two_pi = constants.pi + constants.pi;
  model.wave_number = two_pi / wavelength;
  model.half_k_squared = model.wave_number * model.wave_number * 0.5f;
  return wavelength;
}

void frequency_dialogue(AnalyzerIo& io, Model& model, const Constants& constants) {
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
  const Real stored = frequency == 0 ? kSpeedOfLight : frequency;
  if (io.echo()) {
    io.report.text(" ").end_line();
    io.report.text("FREQUENCY (MHZ):").number(stored).end_line();
  }
  const Real wavelength = set_frequency(model, constants, frequency);
  io.report.text("    WAVE LENGTH = ").number(wavelength).text(" METERS").end_line();
  model.solution_state = SolutionState::matrix_stale;
}

}  // namespace vorelix::analyzer
