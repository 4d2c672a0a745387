/*
 * Builds pattern scales and rows from the far field. Kind D turns the squared components into
 * gains in decibels, and any other kind scales the magnitudes to volts per metre.
 */
#include "analyzer/fields/pattern_rows.h"

#include <cmath>

#include "analyzer/fields/field_scale.h"

namespace vorelix::analyzer {

namespace {

// 2 pi over the impedance of free space: gain of one polarization per
// squared volt at one metre and per watt of input power.
constexpr Real kGainConstant = 0.0166779999f;
constexpr Real kDecibelsPerNeper = 4.34299994f;  // 10 / ln 10
constexpr Real kSmallestGain = 1E-30f;

Real decibels(Real gain) {
  // ln(gain) times 10/ln 10 is 10 log10(gain); a gain of 100 gives 4.605 × 4.343 ≈ 20.0 dB. A gain
  // at or below 1E-30 gives kNoGainDecibels.
  return gain > kSmallestGain ? std::log(gain) * kDecibelsPerNeper : kNoGainDecibels;
}

}  // namespace

PatternScale gain_pattern(Real total_power) {
  PatternScale scale;
  scale.kind = 'D';
  scale.gain_factor = kGainConstant / total_power;
  return scale;
}

PatternScale field_pattern(Real total_power, Real power_level, Real radial_distance) {
  PatternScale scale;
  scale.kind = 'V';
  scale.gain_factor = kGainConstant / total_power;
  scale.field_scale = field_scale(power_level, total_power);
  scale.radial_distance = radial_distance;
  return scale;
}

PatternRow pattern_row(const Model& model, const Constants& constants, const Solution& solution,
                       const FarFieldSources& sources, const PatternScale& scale, Real theta,
                       Real phi) {
  FarField e = far_field(model, constants, solution, sources, theta, phi);
  PatternRow row;
  row.theta = theta;
  row.phi = phi;
  // Any kind other than 'D' takes the field path below.
  if (scale.kind == 'D') {
    const Real g_v =
        (e.e_theta.re * e.e_theta.re + e.e_theta.im * e.e_theta.im) * scale.gain_factor;
    const Real g_h = (e.e_phi.re * e.e_phi.re + e.e_phi.im * e.e_phi.im) * scale.gain_factor;
    // The total gain is the sum of the two linear gains, taken before the conversion to decibels.
    const Real g_t = g_v + g_h;
    row.db_v = decibels(g_v);
    row.db_h = decibels(g_h);
    row.db_t = decibels(g_t);
    // Only the gain path fills the formatted text.
    row.theta_text = free_number(theta);
    row.phi_text = free_number(phi);
    row.db_v_text = free_number(row.db_v);
    row.db_h_text = free_number(row.db_h);
    row.db_t_text = free_number(row.db_t);
    return row;
  }
  // A distance of 0 leaves the components unchanged, so the fields stay multiplied by the
  // distance.
  if (scale.radial_distance != 0) {
    e.e_theta.re = e.e_theta.re / scale.radial_distance;
    e.e_theta.im = e.e_theta.im / scale.radial_distance;
    e.e_phi.re = e.e_phi.re / scale.radial_distance;
    e.e_phi.im = e.e_phi.im / scale.radial_distance;
  }
  row.m_theta = magnitude_phase(constants, e.e_theta.re, e.e_theta.im);
  row.m_phi = magnitude_phase(constants, e.e_phi.re, e.e_phi.im);
  // Only the magnitudes are scaled; m_theta and m_phi keep the unscaled values and their phases.
  row.mag_theta = row.m_theta.magnitude * scale.field_scale;
  row.mag_phi = row.m_phi.magnitude * scale.field_scale;
  return row;
}

}  // namespace vorelix::analyzer
