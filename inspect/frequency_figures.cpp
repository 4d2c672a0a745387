/*
 * Solves a copy of the antenna at one frequency and gathers the figures that inspect reports.
 * solve_at copies the model, sets the frequency on the copy and runs the solver. It throws
 * InspectError when the solve fails or no power goes in. Otherwise it reads the first source row
 * and integrates the gain over the copied model's pattern. average_gain builds the far-field
 * sources and the gain scale once. It then sums pattern rows over a midpoint grid, weighting each
 * cell by its solid angle, and divides by the solid angle of the directions summed.
 */
#include "inspect/frequency_figures.h"

#include <cmath>
#include <numbers>

#include "analyzer/fields/far_field.h"
#include "analyzer/fields/pattern_rows.h"
#include "analyzer/model/wavelength.h"
#include "analyzer/solver/solve.h"
#include "inspect/inspect_error.h"

namespace vorelix::inspect {
using namespace analyzer;

double average_gain(const Model& model, const Constants& constants, const Solution& solution,
                    double step_deg) {
  const FarFieldSources sources = far_field_sources(model, constants);
  const PatternScale scale = gain_pattern(solution.total_power);
  // Over ground only theta from 0 to 90 degrees is summed, the upper half-space; free space takes
  // the whole 0 to 180.
  const double top = over_ground(model) ? 90 : 180;
  // lround turns the span into a whole number of steps; with the default 2 degrees that is 45
  // theta bands over ground or 90 in free space, and 180 phi cells.
  const int theta_steps = static_cast<int>(std::lround(top / step_deg));
  const int phi_steps = static_cast<int>(std::lround(360 / step_deg));
  const double to_rad = std::numbers::pi / 180;
  double sum = 0;
  for (int i = 0; i < theta_steps; ++i) {
    const double theta = (i + 0.5) * step_deg;
    // The solid angle of the band between theta - step/2 and theta + step/2,
    // shared among its phi cells.
    const double band =
        std::cos((theta - step_deg / 2) * to_rad) - std::cos((theta + step_deg / 2) * to_rad);
    for (int j = 0; j < phi_steps; ++j) {
      const double phi = (j + 0.5) * step_deg;
      const PatternRow row = pattern_row(model, constants, solution, sources, scale,
                                         static_cast<Real>(theta), static_cast<Real>(phi));
      // Rows at or below kNoGainDecibels add nothing; others turn from decibels into a power
      // ratio, so 3 dB gives about 2.0.
      const double gain =
          row.db_t <= kNoGainDecibels ? 0.0 : std::pow(10.0, static_cast<double>(row.db_t) / 10);
      // A cell's solid angle is the band term times the phi step in radians; over the whole grid
      // these add up to 2π or 4π when the step divides the span.
      sum += gain * band * (step_deg * to_rad);
    }
  }
  // Dividing by the solid angle summed turns the weighted sum into a mean, which is 1 for an
  // isotropic pattern.
  const double solid_angle = over_ground(model) ? 2 * std::numbers::pi : 4 * std::numbers::pi;
  return sum / solid_angle;
}

SolvedAntenna solve_at(const Model& model, const Constants& constants, double frequency_mhz) {
  SolvedAntenna solved;
  // Only the copy gets the new frequency, so the caller's model is left at its own frequency.
  solved.model = std::make_unique<Model>(model);
  solved.solution = std::make_unique<Solution>();
  set_frequency(*solved.model, constants, static_cast<Real>(frequency_mhz));
  const SolveOutcome outcome = solve(*solved.model, constants, *solved.solution);
  if (outcome.status != SolveStatus::solved) {
    // An unusable load names the load's number; every other failed status is reported as a
    // singular matrix.
    throw InspectError{outcome.status == SolveStatus::unusable_load
                           ? "load " + std::to_string(outcome.load) +
                                 " has no finite impedance at this frequency: nothing solved"
                           : "the antenna cannot be solved at this frequency (the matrix is "
                             "singular)"};
  }
  // Written as a negated comparison so a NaN total power is refused as well as zero or negative
  // power.
  if (!(solved.solution->total_power > 0)) {
    throw InspectError{"no power goes into the antenna at this frequency: no average gain"};
  }
  FrequencyFigures& f = solved.figures;
  f.frequency_mhz = static_cast<double>(solved.model->frequency_mhz);
  // The row at index 1 is taken as the first source; its pulse, rounded to an int, and its
  // impedance become the reported figures.
  const SourceRow& first = outcome.sources.rows[1];
  f.source_pulse = static_cast<int>(std::lround(first.pulse));
  f.resistance = static_cast<double>(first.impedance.re);
  f.reactance = static_cast<double>(first.impedance.im);
  f.average_gain = average_gain(*solved.model, constants, *solved.solution);
  // The expected gain follows the same split as the solid angle: halving the sphere doubles the
  // mean gain of a lossless antenna.
  f.expected_gain = over_ground(model) ? 2 : 1;
  return solved;
}

}  // namespace vorelix::inspect
