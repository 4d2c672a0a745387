/*
 * Builds a gnuplot script and its inline data files for the sweep picture, then runs them through
 * the common gnuplot layer. script writes the terminal and labels. For each source it adds a data
 * file of frequency, SWR, R and X, plus a dashed arrow, a label and a point file for each
 * resonance. It gathers all plot clauses into one plot command, issued once the SWR axis scale is
 * known. With patterns, pattern_panel adds a second plot to the lower part of a multiplot.
 * draw_sweep_picture first checks that some point has currents and turns gnuplot errors into
 * SweepError.
 */
#include "sweep/sweep_plot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "common/gnuplot.h"
#include "sweep/resonances.h"
#include "sweep/sweep_error.h"
#include "sweep/sweep_report.h"

namespace vorelix::sweep {

namespace {

using common::gnuplot_data_file;
using common::gnuplot_number;
using common::gnuplot_text;

// The frequency axis: the band, or around a single frequency 1 % of it (the
// axis of a range of zero width cannot be drawn).
void frequency_axis(std::ostringstream& s, const Band& band) {
  // The range is taken from the first and last band texts. A single frequency of 14 becomes a
  // range from 13.86 to 14.14.
  double low = std::strtod(band.text.front().c_str(), nullptr);
  double high = std::strtod(band.text.back().c_str(), nullptr);
  if (!(high > low)) {
    low *= 0.99;
    high *= 1.01;
  }
  s << "set xrange [" << gnuplot_number(low) << ":" << gnuplot_number(high) << "]\n";
}

// The lower panel: the largest gain on the left axis, the front-to-back
// ratio on the right, over the same frequency axis.  A frequency without
// the figure leaves a gap.
void pattern_panel(std::ostringstream& s, const Band& band, const SweepTable& table,
                   const std::string& style, std::vector<std::string>& data) {
  std::string rows;
  for (std::size_t f = 0; f < band.text.size(); ++f) {
    const auto& figures = table.patterns[f];
    rows += band.text[f];
    // NaN marks a frequency without figures, or without a front-to-back ratio, so gnuplot leaves a
    // gap instead of drawing a value.
    rows += ' ' + (figures ? gnuplot_number(figures->max_db) : std::string("NaN"));
    rows += ' ' + (figures && figures->front_to_back_db ? gnuplot_number(*figures->front_to_back_db)
                                                        : std::string("NaN"));
    rows += '\n';
  }
  // The name is made from the index the rows will take, read before the push, so each name matches
  // its text in data.
  const std::string values = gnuplot_data_file(data.size());
  data.push_back(rows);
  // The arrows, labels, title and log scale of the upper panel would otherwise carry over into
  // this one.
  s << "unset arrow\nunset label\nunset title\nunset logscale y\n";
  s << "set origin 0,0\nset size 1,0.36\n";
  s << "set ylabel 'largest gain (dBi)'\nset y2label 'front-to-back (dB)'\n";
  s << "set yrange [*:*]\nset y2range [*:*]\nunset y2zeroaxis\n";
  s << "plot " << values << " using 1:2 axes x1y1 " << style
    << " linewidth 2 title 'largest gain', " << values << " using 1:3 axes x1y2 " << style
    << " linewidth 1.5 title 'front-to-back'\n";
  // Closes the multiplot that script opened.
  s << "unset multiplot\n";
}

std::string script(const Band& band, const SweepTable& table, double z0, PlotFormat format,
                   const std::string& title, std::vector<std::string>& data) {
  std::ostringstream s;
  s << "set encoding utf8\n";
  // With patterns the picture grows by a panel of gain and front-to-back.
  const char* size = table.has_patterns ? "960,900" : "960,600";
  if (format == PlotFormat::png) {
    s << "set terminal pngcairo size " << size << " noenhanced font 'sans,10'\n";
  } else {
    s << "set terminal svg size " << size << " noenhanced font 'sans,10' background rgb 'white'\n";
  }
  // The upper panel takes the top 64 % of the height; pattern_panel uses the remaining 36 % below
  // it.
  if (table.has_patterns) s << "set multiplot\nset origin 0,0.36\nset size 1,0.64\n";
  s << "set title " << gnuplot_text(title, "the picture's title") << "\n";
  s << "set xlabel 'frequency (MHz)'\n";
  char swr_label[64];
  // %.9g shows z0 as given: 50 prints as 50 and 75.5 as 75.5.
  std::snprintf(swr_label, sizeof swr_label, "SWR (z0 %.9g ohms)", z0);
  s << "set ylabel " << gnuplot_text(swr_label, "the SWR label") << "\n";
  s << "set y2label 'R, X (ohms)'\n";
  s << "set ytics nomirror\nset y2tics\nset grid\nset y2zeroaxis lt 0\n";
  s << "set key top left opaque box\n";
  frequency_axis(s, band);

  // A single frequency has no line to draw: its values are points.
  const std::string style =
      band.mhz.size() > 1 ? "with lines" : "with points pointtype 7 pointsize 1.2";
  // Starts at 1, the lowest SWR. Infinite SWR is left out, so only finite values above 10 switch
  // the axis to a log scale.
  double largest_swr = 1;
  // Numbers arrows and labels across all sources, so each resonance keeps its own pair and none
  // replaces another.
  int arrow = 0;
  // Only the first resonance curve gets the key entry, so the key shows "resonance" once.
  bool resonance_in_key = false;
  std::ostringstream plots;
  for (int source = 1; source <= table.source_count; ++source) {
    const std::vector<BandPoint> points = source_points(band, table, source, z0);
    std::string rows;
    for (const BandPoint& p : points) {
      rows += gnuplot_number(p.mhz);
      for (double value : {p.swr, p.r, p.x})
        rows += ' ' + (p.valid ? gnuplot_number(value) : std::string("NaN"));
      rows += '\n';
      if (p.valid && std::isfinite(p.swr) && p.swr > largest_swr) largest_swr = p.swr;
    }
    const std::string values = gnuplot_data_file(data.size());
    data.push_back(rows);

    std::string marks;
    for (const Resonance& r : find_resonances(points)) {
      ++arrow;
      s << "set arrow " << arrow << " from " << gnuplot_number(r.mhz) << ", graph 0 to "
        << gnuplot_number(r.mhz) << ", graph 1 nohead dashtype 2 linecolor rgb 'gray40'\n";
      char label[48];
      std::snprintf(label, sizeof label, "%.5g MHz", r.mhz);
      s << "set label " << arrow << ' ' << gnuplot_text(label, "a resonance label") << " at "
        << gnuplot_number(r.mhz) << ", graph 0.04 left offset 0.4,0\n";
      // The point sits at X = 0 on the right axis, where X crosses zero.
      marks += gnuplot_number(r.mhz) + " 0\n";
    }

    const std::string name =
        table.source_count > 1 ? " (source " + std::to_string(source) + ")" : "";
    if (source > 1) plots << ", ";
    plots << values << " using 1:2 axes x1y1 " << style << " linewidth 2 title "
          << gnuplot_text("SWR" + name, "a legend") << ", " << values << " using 1:3 axes x1y2 "
          << style << " linewidth 1.5 title " << gnuplot_text("R" + name, "a legend") << ", "
          << values << " using 1:4 axes x1y2 " << style << " linewidth 1.5 title "
          << gnuplot_text("X" + name, "a legend");
    // A band without a resonance draws no resonance curve (gnuplot would
    // warn about a file without points).
    if (!marks.empty()) {
      const std::string resonances = gnuplot_data_file(data.size());
      data.push_back(marks);
      plots << ", " << resonances << " using 1:2 axes x1y2 with points pointtype 7 pointsize 1.2 "
            << (resonance_in_key ? "notitle" : "title 'resonance'");
      resonance_in_key = true;
    }
  }
  // A largest SWR of 25 gives a log axis and one of 8 a linear axis, both starting at 1. This must
  // come before the plot command, which is why the clauses were collected in plots.
  s << (largest_swr > 10 ? "set logscale y\nset yrange [1:*]\n" : "set yrange [1:*]\n");
  s << "plot " << plots.str() << "\n";
  if (table.has_patterns) pattern_panel(s, band, table, style, data);
  return s.str();
}

}  // namespace

std::string draw_sweep_picture(const Band& band, const SweepTable& table, double z0,
                               PlotFormat format, const std::string& title) {
  bool any_valid = false;
  // Stops at the first source that has a valid point.
  for (int source = 1; source <= table.source_count && !any_valid; ++source) {
    for (const BandPoint& p : source_points(band, table, source, z0)) any_valid |= p.valid;
  }
  if (!any_valid) {
    throw SweepError{
        "no picture drawn: no frequency of the band has currents (the matrix is singular at "
        "every frequency)"};
  }
  try {
    std::vector<std::string> data;
    const std::string commands = script(band, table, z0, format, title, data);
    return common::run_gnuplot(commands, data);
  } catch (const common::GnuplotError& error) {
    throw SweepError{"cannot draw the plot: " + error.message};
  }
}

}  // namespace vorelix::sweep
