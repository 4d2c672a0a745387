/*
 * Formats the sweep table into CSV rows for each frequency and source, and into a summary for each
 * source of its resonances, minimum SWR and the frequencies without currents. source_points turns
 * one source's column of the table into BandPoints, which are read by the summary here and by the
 * plot. write_csv and write_summary read the same Band and SweepTable, indexed by frequency and
 * then by source from 1.
 */
#include "sweep/sweep_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "common/free_format.h"
#include "sweep/match_figures.h"

namespace vorelix::sweep {
using namespace analyzer;
using namespace common;

namespace {

std::string figure(double value) {
  // Infinities get fixed spellings; other values get seven significant digits.
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  return buffer;
}

std::string optional_figure(const std::optional<double>& value) {
  return value ? figure(*value) : "";
}

std::optional<double> beamwidth(const std::optional<figures::HalfPowerPoints>& beam) {
  if (!beam) return std::nullopt;
  return beam->width_deg();
}

// The pattern columns of frequency `f`, each after a comma.
void write_pattern_figures(std::ostream& out, const SweepTable& table, std::size_t f) {
  const auto& figures = table.patterns[f];
  if (!figures) {
    // Seven empty fields keep the same column count as a frequency with figures.
    out << ",,,,,,,";
    return;
  }
  // The maximum and its direction are values of the grid, each a single-
  // precision number read from the free format: written back the same way.
  out << ',' << free_text(static_cast<Real>(figures->max_db)) << ','
      << free_text(static_cast<Real>(figures->max_direction.zenith_deg)) << ','
      << free_text(static_cast<Real>(figures->max_direction.azimuth_deg)) << ','
      << optional_figure(figures->front_to_back_db) << ','
      << optional_figure(figures->front_to_rear_db) << ','
      << optional_figure(beamwidth(figures->elevation_beam)) << ','
      << optional_figure(beamwidth(figures->azimuth_beam));
}

}  // namespace

std::string free_text(Real value) {
  char buffer[kFreeFormatMax];
  // format_real may pad its text with spaces; the trimmed text is returned, or an empty string
  // when it is all spaces.
  const std::size_t n = format_real(value, buffer);
  std::string text(buffer, n);
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<BandPoint> source_points(const Band& band, const SweepTable& table, int source,
                                     double z0) {
  // There is one point per frequency. Points without currents or with zero current keep valid
  // false but still carry their frequency, so indexes stay aligned with band.text.
  std::vector<BandPoint> points(band.text.size());
  for (std::size_t f = 0; f < points.size(); ++f) {
    BandPoint& p = points[f];
    p.mhz = std::strtod(band.text[f].c_str(), nullptr);
    if (!table.has_currents(f)) continue;
    const SourceSample& s = table.sample(f, source);
    // With zero current there is no impedance to show, so the point stays invalid.
    if (s.zero_current) continue;
    p.r = static_cast<double>(s.impedance.re);
    p.x = static_cast<double>(s.impedance.im);
    p.swr = match_figures(p.r, p.x, z0).swr;
    p.valid = true;
  }
  return points;
}

void write_csv(std::ostream& out, const Band& band, const SweepTable& table, double z0,
               std::string_view line_end) {
  out << kCsvHeader;
  if (table.has_patterns) out << kPatternCsvHeader;
  out << line_end;
  // A failed write (a full disk) ends the table: the caller reports it.
  for (std::size_t f = 0; f < band.text.size() && out; ++f) {
    for (int source = 1; source <= table.source_count; ++source) {
      out << band.text[f] << ',' << source << ',' << free_text(table.source_pulse[source - 1]);
      if (!table.has_currents(f)) {
        // Eight empty fields cover the seven figures and the power, since the power field is
        // skipped too.
        out << ",,,,,,,,";
        if (table.has_patterns) write_pattern_figures(out, table, f);
        out << line_end;
        continue;
      }
      const SourceSample& s = table.sample(f, source);
      const double current = std::hypot(static_cast<double>(s.current.re), s.current.im);
      if (s.zero_current) {
        // At zero current the impedance fields are empty, SWR is inf, return loss is 0, and the
        // current magnitude is still printed.
        out << ",,,,,inf,0," << figure(current);
      } else {
        const MatchFigures m = match_figures(static_cast<double>(s.impedance.re),
                                             static_cast<double>(s.impedance.im), z0);
        out << ',' << free_text(s.impedance.re) << ',' << free_text(s.impedance.im) << ','
            << figure(m.z_magnitude) << ',' << figure(m.z_phase_deg) << ',' << figure(m.swr) << ','
            << figure(m.return_loss_db) << ',' << figure(current);
      }
      out << ',' << free_text(s.power);
      if (table.has_patterns) write_pattern_figures(out, table, f);
      out << line_end;
    }
  }
}

void write_summary(std::ostream& out, const Band& band, const SweepTable& table, double z0) {
  for (int source = 1; source <= table.source_count; ++source) {
    const std::vector<BandPoint> points = source_points(band, table, source, z0);
    out << "source " << source << " (pulse " << free_text(table.source_pulse[source - 1]) << "):\n";
    const std::vector<Resonance> resonances = find_resonances(points);
    if (resonances.empty()) out << "  no resonance (no sign change of X) in the band\n";
    for (const Resonance& r : resonances) {
      out << "  resonance at " << figure(r.mhz) << " MHz, R = " << figure(r.r) << " ohms, X "
          << (r.rising ? "rising" : "falling") << " through 0\n";
    }
    // An index is returned only when some valid point exists; otherwise the source had no
    // impedance anywhere.
    if (const auto best = minimum_swr(points)) {
      out << "  minimum SWR " << figure(points[*best].swr) << " (z0 " << figure(z0) << " ohms) at "
          << band.text[*best] << " MHz\n";
    } else {
      out << "  no impedance in the band\n";
    }
  }
  for (std::size_t f = 0; f < band.text.size(); ++f) {
    // A non-finite load impedance is reported instead of a singular matrix at the same frequency.
    if (table.unusable_load[f] != 0) {
      out << "load no. " << table.unusable_load[f] << " impedance not finite at " << band.text[f]
          << " MHz: no currents\n";
    } else if (table.singular[f]) {
      out << "singular matrix at " << band.text[f] << " MHz: no currents\n";
    }
  }
}

}  // namespace vorelix::sweep
