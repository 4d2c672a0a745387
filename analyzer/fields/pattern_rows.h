// One direction of a far-field pattern as data: the gains in dBi of the two
// polarizations and their sum (kind D), or the field components in V/m at a
// power level and distance (kind V).  The pattern command computes the rows
// of a grid on every core and then writes the report and result-file lines
// from them; a program that wants gains calls pattern_row after solve.
#pragma once

#include "analyzer/fields/far_field.h"
#include "analyzer/fields/magnitude_phase.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"
#include "common/free_format.h"

namespace vorelix::analyzer {
using namespace common;

// The gain in decibels given for a gain of at most 1E-30 (a null).
inline constexpr Real kNoGainDecibels = -999;

// What the rows of one pattern are computed for.
struct PatternScale {
  char kind = 'D';           // 'D' gains in dBi, 'V' fields in V/m
  Real gain_factor = 0;      // D: 2 pi / eta0 / input power (gain per squared volt)
  Real field_scale = 1;      // V: field_scale(power level, input power)
  Real radial_distance = 0;  // V: metres; 0 gives the field times the distance
};

// Kind D for the solution's input power (positive).
PatternScale gain_pattern(Real total_power);

// Kind V: the fields at `power_level` watts instead of the input power, at
// `radial_distance` metres (0: times the distance).
PatternScale field_pattern(Real total_power, Real power_level, Real radial_distance);

struct PatternRow {
  Real theta = 0, phi = 0;  // degrees, as given
  // D: vertical (theta), horizontal (phi) and total gain in dBi;
  // kNoGainDecibels for a null.
  Real db_v = 0, db_h = 0, db_t = 0;
  // V: the magnitudes times field_scale (V/m) and the phases of E(theta) and
  // E(phi); m_theta and m_phi hold the magnitudes before field_scale.
  Real mag_theta = 0, mag_phi = 0;
  MagnitudePhase m_theta, m_phi;
  // D: the written numbers in free format (each goes to the report and to
  // the file), formatted once by the thread that computes the row.
  FreeNumber theta_text, phi_text, db_v_text, db_h_text, db_t_text;
};

// Pure: reads the model and the solution only, so rows may be computed on
// several threads at once.  `sources` is far_field_sources of the model.
PatternRow pattern_row(const Model& model, const Constants& constants, const Solution& solution,
                       const FarFieldSources& sources, const PatternScale& scale, Real theta,
                       Real phi);

}  // namespace vorelix::analyzer
