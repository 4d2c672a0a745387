/*
 * Stores the frequency and derives every wavelength-dependent scalar from it in one pass; the wave
 * number must be set before its half square.
 */
#include "analyzer/model/wavelength.h"

namespace vorelix::analyzer {

Real set_frequency(Model& model, const Constants& constants, Real frequency_mhz) {
  // Zero becomes 299.8 MHz, a wavelength of 1 m, so the division below never divides by zero.
  model.frequency_mhz = frequency_mhz == 0 ? kSpeedOfLight : frequency_mhz;
  const Real wavelength = kSpeedOfLight / model.frequency_mhz;
  model.difference_step = wavelength * 0.001f;
  // The product is formed in double precision, then rounded to single.
  model.impedance_scale = static_cast<Real>(static_cast<double>(wavelength) * 4.77783352);
  model.small_radius_limit = wavelength * 0.0001f;
  const Real two_pi = constants.pi + constants.pi;
  model.wave_number = two_pi / wavelength;
  // For example, at 299.8 MHz: wavelength 1, k = 2 pi ≈ 6.283, half_k_squared ≈ 19.74.
  model.half_k_squared = model.wave_number * model.wave_number * 0.5f;
  return wavelength;
}

}  // namespace vorelix::analyzer
