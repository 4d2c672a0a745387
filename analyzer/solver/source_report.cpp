#include "analyzer/solver/source_report.h"

#include <cmath>

namespace vorelix::analyzer {
using namespace common;

SourceReport make_source_report(const Model& model, const Solution& solution) {
  SourceReport report;
  report.count = model.source_count;
  for (int s = 1; s <= model.source_count; ++s) {
    const Source& source = model.sources[s];
    SourceRow& row = report.rows[s];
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
      row.impedance = {(v.re * i.re + v.im * i.im) / mag, (v.im * i.re - v.re * i.im) / mag};
    }
    row.power = (v.re * i.re + v.im * i.im) * 0.5f;
    report.total_power = report.total_power + row.power;
  }
  return report;
}

void print_source_report(TextOut& out, const SourceReport& report, std::string_view star_rule) {
  out.text(" ").end_line();
  out.text(star_rule).text("    SOURCE DATA     ").text(star_rule).end_line();
  for (int s = 1; s <= report.count; ++s) {
    const SourceRow& row = report.rows[s];
    out.text("PULSE ")
        .number(row.pulse)
        .zone()
        .text("VOLTAGE = (")
        .number(row.voltage.re)
        .text(",")
        .number(row.voltage.im)
        .text("J)")
        .end_line();
    out.text(" ")
        .zone()
        .text("CURRENT = (")
        .number(row.current.re)
        .text(",")
        .number(row.current.im)
        .text("J)")
        .end_line();
    out.text(" ").zone();
    if (row.zero_current) {
      out.text(kZeroCurrentImpedance);
    } else {
      out.text("IMPEDANCE = (")
          .number(row.impedance.re)
          .text(",")
          .number(row.impedance.im)
          .text("J)");
    }
    out.end_line();
    out.text(" ").zone().text("POWER = ").number(row.power).text(" WATTS").end_line();
  }
  if (report.count > 1) {
    out.text(" ").end_line();
    out.text("TOTAL POWER = ").number(report.total_power).text("WATTS").end_line();
  }
}

}  // namespace vorelix::analyzer
