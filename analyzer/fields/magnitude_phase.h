// Magnitude and phase in degrees of a complex value, as every report and
// result file of currents and fields gives them.
#pragma once

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix::analyzer {

struct MagnitudePhase {
  Real magnitude = 0;
  Real phase = 0;  // degrees; 0 when the real part is 0
};

// magnitude = sqrt(re^2 + im^2) (0 for 0); phase = atan(im / re) in degrees,
// plus 180 * sgn(im) when re < 0, and 0 when re is 0.
MagnitudePhase magnitude_phase(const Constants& constants, Real re, Real im);

}  // namespace vorelix::analyzer
