// The SOURCE DATA rows: voltage, current, impedance and power of every
// source, from the solved pulse currents.
#pragma once

#include <array>

#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

struct SourceRow {
  Real pulse = 0;   // as entered
  Complex voltage;  // volts
  Complex current;  // amperes, the current of the source's pulse
  // The pulse current is exactly 0: the impedance is reported in words and
  // `impedance` holds 0.
  bool zero_current = false;
  Complex impedance;  // ohms, V / I
  Real power = 0;     // watts, Re(V conj(I)) / 2
};

struct SourceReport {
  std::array<SourceRow, kMaxPulses + 1> rows{};  // 1 to count
  int count = 0;
  Real total_power = 0;  // watts, summed in source order
};

// Rows from the sources and the solved pulse currents.
SourceReport make_source_report(const Model& model, const Solution& solution);

}  // namespace vorelix::analyzer
