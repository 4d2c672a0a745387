// The SOURCE DATA block: voltage, current, impedance and power of every
// source, computed into rows and then printed on the report channel.
#pragma once

#include <array>
#include <string_view>

#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"
#include "common/text_out.h"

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

// Text that stands for the impedance of a source whose current is exactly 0.
inline constexpr std::string_view kZeroCurrentImpedance = "IMPEDANCE = INFINITE (ZERO CURRENT)";

// Rows from the sources and the solved pulse currents.
SourceReport make_source_report(const Model& model, const Solution& solution);

// The block as it appears on the report channel; the TOTAL POWER line only
// with more than one source.
void print_source_report(common::TextOut& out, const SourceReport& report,
                         std::string_view star_rule);

}  // namespace vorelix::analyzer
