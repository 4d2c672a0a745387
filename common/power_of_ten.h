// 10^k in double precision, shared by the free format and the masks: exact
// from the table for 0 <= k <= 22 (every such power is a double), from
// std::pow elsewhere.  Both formats scale a value by it before rounding.
#pragma once

#include <cmath>

namespace vorelix::common {

inline double power_of_ten(int k) {
  static constexpr double kTable[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (k >= 0 && k <= 22) return kTable[k];
  return std::pow(10.0, k);
}

}  // namespace vorelix::common
