// Numerical constants and the two constant tables, set once at start-up.
#pragma once

#include <array>
#include <string_view>

#include "analyzer/model/model.h"

namespace vorelix::analyzer {

struct Constants {
  Real pi = 0;                                          // 4 * atan(1) in single precision
  Real deg_to_rad = 0;                                  // pi / 180
  std::string_view star_rule = "********************";  // 20 asterisks
  Real far_field_constant = 29.9792213f;                // free-space impedance / 4 pi, ohms
  // Gauss-Legendre rules of 2, 4 and 8 points on [-1/2, +1/2], non-negative
  // half only, as (node, weight) pairs from the outermost node: positions 1-2,
  // 3-6 and 7-14.  Entry 0 is unused.
  std::array<Real, 15> quadrature{};
  // a0..a4 then b0..b4 of the complete elliptic integral approximation
  // (Abramowitz and Stegun 17.3.34).
  std::array<Real, 10> elliptic{};
};

// The constants in the order start-up sets them.
Constants make_constants();

}  // namespace vorelix::analyzer
