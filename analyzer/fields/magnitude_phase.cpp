#include "analyzer/fields/magnitude_phase.h"

#include <cmath>

namespace vorelix::analyzer {

MagnitudePhase magnitude_phase(const Constants& constants, Real re, Real im) {
  MagnitudePhase result;
  const Real squares = re * re + im * im;
  result.magnitude = squares == 0 ? Real(0) : std::sqrt(squares);
  // Parts beyond about 1E19 square to infinity; their magnitude does not.
  if (!std::isfinite(squares)) result.magnitude = std::hypot(re, im);
  if (re == 0) {
    result.phase = 0;
    return result;
  }
  result.phase = std::atan(im / re) / constants.deg_to_rad;
  if (re < 0) {
    // The arctangent gives the half plane re > 0; a negative real part turns
    // the angle by half a turn towards the sign of the imaginary part.
    const Real sign = im > 0 ? Real(1) : (im < 0 ? Real(-1) : Real(0));
    result.phase = result.phase + Real(180) * sign;
  }
  return result;
}

}  // namespace vorelix::analyzer
