/*
 * Scales a field computed for the input power to a chosen power level, by the root of their ratio.
 */
#include "analyzer/fields/field_scale.h"

#include <cmath>

namespace vorelix::analyzer {

Real field_scale(Real power_level, Real total_power) {
  const Real scale = std::sqrt(power_level / total_power);
  if (std::isfinite(scale)) return scale;
  // For example, 100 / 1E-37 overflows single precision, while 10 / 3.16E-19 gives about 3.16E19.
  return std::sqrt(power_level) / std::sqrt(total_power);
}

}  // namespace vorelix::analyzer
