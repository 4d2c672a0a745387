// What the solver leaves behind: the factored impedance matrix, the pivot
// rows and the pulse currents with the total source power.
#pragma once

#include <array>

#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// -j / impedance_scale times the pulse impedance matrix in ohms, (row, column)
// from 1; factored in place (L below, U on and above the diagonal).
struct ImpedanceMatrix {
  std::array<std::array<Real, kMaxPulses + 1>, kMaxPulses + 1> matrix_re{};
  std::array<std::array<Real, kMaxPulses + 1>, kMaxPulses + 1> matrix_im{};
};

struct Solution {
  ImpedanceMatrix matrix;
  std::array<Real, kMaxPulses + 1> pivot_row{};
  std::array<Real, kMaxPulses + 1> current_re{};  // amperes, by pulse
  std::array<Real, kMaxPulses + 1> current_im{};
  Real total_power = 0;  // watts, from the last source report
};

}  // namespace vorelix::analyzer
