// The operating frequency and every wavelength-dependent scalar of the model.
#pragma once

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// Speed of light in units of 10^6 m/s: wavelength in metres = 299.8 / MHz.
inline constexpr Real kSpeedOfLight = 299.8f;

// Sets frequency_mhz (0 selects 299.8) and the wavelength-dependent
// scalars; returns the wavelength in metres.  No dialogue.
Real set_frequency(Model& model, const Constants& constants, Real frequency_mhz);

}  // namespace vorelix::analyzer
