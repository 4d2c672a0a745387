/*
 * Turns the curves read from one or more plot data files into a gnuplot script plus one text data
 * file per curve, then hands both to the gnuplot layer to get the picture's bytes. picture_script
 * gathers every file's curves into one list in file order and picks the terminal from the output
 * suffix. It passes the list by value to polar_plot for format 3 or to cartesian_plot otherwise;
 * each returns a Plot holding its settings, the possibly rewritten curves and one axes entry per
 * curve. The first file decides the format, ranges and default size. Names, axes and curves are
 * matched by index when the plot command is built.
 */
#include "plotdat/plot_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>

#include "common/gnuplot.h"

namespace vorelix::plotdat {

namespace {

using common::gnuplot_data_file;
using common::gnuplot_number;
using common::gnuplot_text;
using Curve = std::vector<PlotPoint>;

// Height of the default dB range: the polar centre sits this many dB below the peak rounded up to
// a multiple of 10.
constexpr double kDefaultDbSpan = 40;

// Uses %g, so 40 prints as "40" and -12.5 as "-12.5"; 32 bytes hold any %g form of a double.
std::string short_number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string file_name_of(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// Joins the bare file names with ", ", so dir/a.DAT and b.DAT give "a.DAT, b.DAT"; this is the
// title when --title is absent.
std::string default_title(const std::vector<PlotData>& files) {
  std::string title;
  for (const PlotData& data : files) {
    if (!title.empty()) title += ", ";
    title += file_name_of(data.path);
  }
  return title;
}

// Gives one name per curve, in the order picture_script concatenates the curves; with several
// files each name carries its file name. The --legend texts then replace the first names in order,
// and extra legends are dropped. For example, two files of 2 curves and one legend give: the
// legend, "a.DAT curve 2", "b.DAT curve 1", "b.DAT curve 2".
std::vector<std::string> curve_names(const std::vector<PlotData>& files,
                                     const std::vector<std::string>& legends) {
  std::vector<std::string> names;
  for (const PlotData& data : files) {
    for (std::size_t n = 1; n <= data.curves.size(); ++n) {
      const std::string curve = "curve " + std::to_string(n);
      names.push_back(files.size() > 1 ? file_name_of(data.path) + " " + curve : curve);
    }
  }
  for (std::size_t i = 0; i < legends.size() && i < names.size(); ++i) names[i] = legends[i];
  return names;
}

// A range the data never touched keeps postproc's sentinel: left to gnuplot.
std::string range_setting(const char* axis, double low, double high) {
  std::string s = std::string("set ") + axis + "range ";
  // Either end at or above 1e35 in magnitude hands both ends to gnuplot's autoscaling.
  if (std::fabs(low) >= 1e35 || std::fabs(high) >= 1e35) return s + "[*:*]\n";
  if (low == high) {  // a constant curve: open the range around it
    // Pads by 10% of the value, or by 1 for zero: a constant 5 gives [4.5:5.5], and a constant 0
    // gives [-1:1].
    const double pad = low != 0 ? std::fabs(low) * 0.1 : 1.0;
    low -= pad;
    high += pad;
  }
  return s + "[" + gnuplot_number(low) + ":" + gnuplot_number(high) + "]\n";
}

// One data file per curve, one "x y" row per point; a blank line breaks the
// line drawn through the points.
std::string rows_of(const Curve& curve) {
  std::string rows;
  for (const PlotPoint& p : curve) {
    // NaN is how the plot builders mark a point to hide, such as a row without a field or a phase
    // without magnitude.
    if (std::isnan(p.ordinate)) {
      rows += '\n';
      continue;
    }
    rows += gnuplot_number(p.abscissa) + ' ' + gnuplot_number(p.ordinate) + '\n';
  }
  return rows;
}

// The part each plot style contributes: its settings lines, the curves as they are to be written,
// and one axes name per curve ("" adds no axes clause, "x1y2" draws on the right scale).
struct Plot {
  std::string settings;
  std::vector<Curve> curves;
  std::vector<std::string> titles;
  std::vector<std::string> axes;
};

// Polar angle tics every 30 degrees, labelled as the angles of the data run:
// from -150 to 180 when any angle is negative, otherwise 0 to 330.
std::string angle_tics(bool negative) {
  std::string tics = "set ttics (";
  for (int k = 0; k < 12; ++k) {
    // With k from 0 to 11 the angles are -150, -120, ..., 180 or 0, 30, ..., 330; each tic is a
    // quoted label with a degree sign followed by the angle where gnuplot places it.
    const int angle = negative ? -150 + 30 * k : 30 * k;
    if (k > 0) tics += ", ";
    tics +=
        gnuplot_text(std::to_string(angle) + "\u00b0", "an angle") + " " + std::to_string(angle);
  }
  return tics + ")\n";
}

// Takes the curves by value because mirroring and dB flooring rewrite the points.
Plot polar_plot(const std::vector<PlotData>& files, std::vector<Curve> curves,
                const PlotdatOptions& o) {
  Plot plot;
  if (o.mirror) {
    // The other half of the cut: the same values at the negative angles,
    // drawn on from the last point back to the first.
    for (Curve& curve : curves) {
      // A copy is needed because push_back on the curve being iterated may reallocate it. A curve
      // at 0, 30, 60 becomes 0, 30, 60, -60, -30, -0.
      const Curve half = curve;
      for (auto p = half.rbegin(); p != half.rend(); ++p) {
        curve.push_back({-p->abscissa, p->ordinate});
      }
    }
  }
  // These are scanned after mirroring, so mirrored points count. negative picks the tic labels,
  // below_zero the default dB choice, and peak the top of the dB range.
  bool negative = false, below_zero = false;
  double peak = -HUGE_VAL;
  for (const Curve& curve : curves) {
    for (const PlotPoint& p : curve) {
      negative |= p.abscissa < 0;
      below_zero |= p.ordinate < 0;
      peak = std::max(peak, p.ordinate);
    }
  }
  // --db forces dB and --linear rules it out; without either, dB is chosen when any ordinate is
  // negative.
  const bool is_db = o.db || (!o.linear && below_zero);
  std::string s =
      "set polar\nset angles degrees\nset size square\nunset xtics\nunset ytics\n"
      "unset raxis\nset border 0\nset grid polar 30 lt 1 lc rgb '#a8a8a8' dt 3\nset grid r\n"
      "set key below center horizontal height 1\n";
  s += angle_tics(negative);
  if (o.zenith) s += "set theta top clockwise\n";
  std::string label;
  if (is_db) {
    // Peak -3.2 gives top 0 and, without --floor, floor -40; that span of 40 is over 20, so rings
    // fall every 10 dB. A --floor of -10 gives a span of 10 and rings every 5 dB.
    double top = std::ceil(peak / 10.0) * 10.0;
    const double floor = o.floor ? *o.floor : top - kDefaultDbSpan;
    // A floor at or above the rounded peak would leave an empty range, so the top is lifted 10 dB
    // above the floor: peak -3 with --floor 5 gives [5:15].
    if (top <= floor) top = floor + 10.0;
    // Values below the floor are drawn at the floor (the centre).
    for (Curve& curve : curves) {
      for (PlotPoint& p : curve) p.ordinate = std::max(p.ordinate, floor);
    }
    const double step = top - floor > 20 ? 10.0 : 5.0;
    s += "set rrange [" + gnuplot_number(floor) + ":" + gnuplot_number(top) + "]\n";
    s += "set rtics " + gnuplot_number(step) + " format '%g dB'\n";
    label = o.ylabel.value_or("radius: ordinate in dB") + ";  centre: " + short_number(floor) +
            " dB and below";
  } else {
    // Linear radii start at the centre and leave the top to gnuplot.
    s += "set rrange [0:*]\nset rtics format '%g'\n";
    label = o.ylabel.value_or("radius: ordinate");
  }
  const std::string angle = o.xlabel.value_or("angle: abscissa in degrees");
  // Two lines of title: the title, then what the angle and the radius are.
  s += "set title " + gnuplot_text(o.title.value_or(default_title(files)), "--title") + " . " +
       "\"\\n\" . " + gnuplot_text(angle, "--xlabel") + " . ';  ' . " +
       gnuplot_text(label, "--ylabel") + "\n";
  plot.settings = s;
  plot.curves = std::move(curves);
  // Polar curves get empty axes, so their plot clauses carry no axes setting.
  plot.axes.assign(plot.curves.size(), "");
  return plot;
}

// Needs a non-empty files list. The axes come from the first file's ranges: x low/high, y low/high
// and, for two scales, y2 low/high.
Plot cartesian_plot(const std::vector<PlotData>& files, std::vector<Curve> curves,
                    const PlotdatOptions& o) {
  Plot plot;
  const PlotData& first = files.front();
  const std::vector<double>& r = first.ranges;
  std::string s = range_setting("x", r[0], r[1]);
  s += "set grid xtics ytics lc rgb '#a8a8a8' dt 3\nset key below center horizontal height 1\n";
  s += "set xtics nomirror\n";
  s += "set xlabel " + gnuplot_text(o.xlabel.value_or("abscissa"), "--xlabel") + "\n";
  s += "set title " + gnuplot_text(o.title.value_or(default_title(files)), "--title") + "\n";
  // Every curve starts on the left scale; the two-scale branch may move the last curve to the
  // right.
  plot.axes.assign(curves.size(), "x1y1");
  // Format 1 has a single y scale; any other format reaching here is drawn with two scales.
  if (first.plot_format == 1) {
    s += range_setting("y", r[2], r[3]);
    s += "set ylabel " + gnuplot_text(o.ylabel.value_or("ordinate"), "--ylabel") + "\n";
    s += "set ytics mirror\n";
  } else {
    s += range_setting("y", r[2], r[3]);
    s += range_setting("y2", r[4], r[5]);
    s += "set ylabel " + gnuplot_text(o.ylabel.value_or("ordinate, left scale"), "--ylabel") + "\n";
    s += "set y2label " + gnuplot_text(o.y2label.value_or("ordinate, right scale"), "--y2label") +
         "\n";
    s += "set ytics nomirror\nset y2tics\n";
    if (curves.size() > 1) {
      // Only with two or more curves does the last one move right; a single curve stays on the
      // left although the y2 range is still set.
      plot.axes.back() = "x1y2";
      if (o.phase) {
        // A point whose magnitude (the curve before) is 0 has no phase.
        const Curve& magnitude = curves[curves.size() - 2];
        Curve& phase = curves.back();
        for (std::size_t i = 0; i < phase.size() && i < magnitude.size(); ++i) {
          if (magnitude[i].ordinate == 0)
            phase[i].ordinate = std::numeric_limits<double>::quiet_NaN();
        }
      }
    }
  }
  // Rows without a field are left out, not drawn as a plunge.
  for (Curve& curve : curves) {
    for (PlotPoint& p : curve) {
      // -999 and -1200 both become NaN and thus breaks in rows_of; this runs after the phase pass,
      // which tests the magnitudes as read.
      if (p.ordinate <= kNoField) p.ordinate = std::numeric_limits<double>::quiet_NaN();
    }
  }
  plot.settings = s;
  plot.curves = std::move(curves);
  return plot;
}

}  // namespace

// files must not be empty: front() decides polar or not, format-2 legend suffixes and the
// cartesian axes.
PictureScript picture_script(const std::vector<PlotData>& files, const PlotdatOptions& o) {
  std::vector<Curve> curves;
  for (const PlotData& data : files)
    curves.insert(curves.end(), data.curves.begin(), data.curves.end());
  std::vector<std::string> names = curve_names(files, o.legends);
  const bool polar = files.front().plot_format == 3;
  // --size overrides the default of 760x760 for polar pictures and 960x640 for the others.
  const auto [width, height] = o.size.value_or(polar ? std::pair{760, 760} : std::pair{960, 640});
  // Only the last four characters, in lower case, choose the terminal: "OUT.SVG" gives svg,
  // anything else pngcairo.
  std::string suffix = o.output.size() >= 4 ? o.output.substr(o.output.size() - 4) : "";
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool svg = suffix == ".svg";
  std::string s = "set encoding utf8\n";
  const std::string size = std::to_string(width) + "," + std::to_string(height);
  s += svg ? "set terminal svg size " + size + " noenhanced font 'Sans,13' background rgb 'white'\n"
           : "set terminal pngcairo size " + size + " noenhanced font 'Sans,11'\n";
  Plot plot =
      polar ? polar_plot(files, std::move(curves), o) : cartesian_plot(files, std::move(curves), o);
  // In format 2 each legend tells its scale from the axes cartesian_plot chose: with three curves
  // the first two get " (left scale)" and the last " (right scale)".
  if (files.front().plot_format == 2) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      names[i] += plot.axes[i] == "x1y2" ? " (right scale)" : " (left scale)";
    }
  }
  s += plot.settings;
  PictureScript result;
  std::string plots;
  // Curve i is written to data_files[i], which gnuplot_data_file(i) refers to in the script, so
  // both must follow plot.curves' order.
  for (std::size_t i = 0; i < plot.curves.size(); ++i) {
    if (i > 0) plots += ", ";
    plots += gnuplot_data_file(i) + " using 1:2 ";
    if (!plot.axes[i].empty()) plots += "axes " + plot.axes[i] + " ";
    plots += "with linespoints pt 7 ps 0.5 lw 2 title " + gnuplot_text(names[i], "--legend");
    result.data_files.push_back(rows_of(plot.curves[i]));
  }
  result.script = s + "plot " + plots + "\n";
  return result;
}

std::string draw_picture(const std::vector<PlotData>& files, const PlotdatOptions& options) {
  const PictureScript picture = picture_script(files, options);
  return common::run_gnuplot(picture.script, picture.data_files);
}

}  // namespace vorelix::plotdat
