// The factor that takes a field computed for the input power to the field at
// a power level the user chose, shared by the pattern in V/m and the near
// fields.
#pragma once

#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// sqrt(power_level / total_power); when that quotient overflows (a tiny
// input power) the quotient of the roots, which does not.  total_power must
// be positive and power_level not negative (the commands check both).
Real field_scale(Real power_level, Real total_power);

}  // namespace vorelix::analyzer
