// The coordinates a wire end or a field point may have.  The bound keeps the
// squares and sums of squares of coordinate differences, and the distances
// the kernel and the field code form from them, far inside single precision.
// postproc asks for the same wire ends, so both programs share it.
#pragma once

#include <cmath>

namespace vorelix::common {

inline constexpr float kMaxCoordinate = 1E6f;
inline constexpr const char* kCoordinateRangeMessage =
    "COORDINATES MUST LIE FROM -1E6 TO 1E6 METERS";

inline bool coordinate_accepted(float value) { return std::fabs(value) <= kMaxCoordinate; }

}  // namespace vorelix::common
