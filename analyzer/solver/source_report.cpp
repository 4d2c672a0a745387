/*
 * Builds one row per source from its voltage and the current of the pulse it names, with impedance
 * V/I and power Re(V conj I)/2, and sums the powers into the total.
 */
#include "analyzer/solver/source_report.h"

#include <cmath>

namespace vorelix::analyzer {

SourceReport make_source_report(const Model& model, const Solution& solution) {
  SourceReport report;
  report.count = model.source_count;
  for (int s = 1; s <= model.source_count; ++s) {
    const Source& source = model.sources[s];
    SourceRow& row = report.rows[s];
    // A pulse outside 1 to pulse_count leaves the row current at its default.
    const int p = static_cast<int>(std::lround(source.pulse));
    row.pulse = source.pulse;
    row.voltage = {source.voltage_re, source.voltage_im};
    if (p >= 1 && p <= model.pulse_count) {
      row.current = {solution.current_re[p], solution.current_im[p]};
    }
    const Complex v = row.voltage;
    const Complex i = row.current;
    const Real mag = i.re * i.re + i.im * i.im;
    if (mag == 0) {
      row.zero_current = true;
    } else {
      // For example, V = 1 and I = 0.5+0.5j give mag 0.5 and Z = 1-1j.
      row.impedance = {(v.re * i.re + v.im * i.im) / mag, (v.im * i.re - v.re * i.im) / mag};
    }
    row.power = (v.re * i.re + v.im * i.im) * 0.5f;
    report.total_power = report.total_power + row.power;
  }
  return report;
}

}  // namespace vorelix::analyzer
