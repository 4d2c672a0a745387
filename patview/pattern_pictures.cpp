/*
 * Turns a pattern file's total gain grid and its computed figures into a gnuplot script and data
 * blocks, and hands both to run_gnuplot, which returns the picture's bytes. draw_pattern_3d sorts
 * the grid's angles and maps each direction to a point whose distance from the centre is the gain
 * above the floor. It writes one data block per azimuth, so pm3d can join the blocks into a
 * surface. draw_pattern_cuts takes the elevation and azimuth cuts through the maximum's grid point
 * and writes each curve and its marks as separate data files. It plots them as two polar panels of
 * one multiplot, and in both pictures the floor maps to radius 0.
 */
#include "patview/pattern_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <sstream>
#include <vector>

#include "common/gnuplot.h"
#include "figures/pattern_cuts.h"

namespace vorelix::patview {
using namespace common;

namespace {

// Degrees to radians, for the sine and cosine of the grid's angles.
constexpr double kRadian = std::numbers::pi / 180;

// Also true when `text` equals `tail`, so a bare ".svg" counts as SVG here.
bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// `size` is gnuplot's "width,height" in pixels; every format other than png gets the SVG terminal
// with a white background.
std::string terminal(PictureFormat format, const char* size) {
  return format == PictureFormat::png
             ? std::string("set terminal pngcairo size ") + size + " noenhanced font 'sans,10'\n"
             : std::string("set terminal svg size ") + size +
                   " noenhanced font 'sans,10' background rgb 'white'\n";
}

// Indices that visit `values` in ascending order, so the grid may store its angles in any order;
// equal angles keep no particular order.
std::vector<std::size_t> sorted_order(const std::vector<double>& values) {
  std::vector<std::size_t> index(values.size());
  std::iota(index.begin(), index.end(), std::size_t{0});
  std::sort(index.begin(), index.end(),
            [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  return index;
}

// Kind 'D' files hold gains in dBi; other kinds are decibels relative to the largest value. The
// leading space lets callers append it directly after a number.
std::string unit_text(const FileFigures& ff) { return ff.file->kind == 'D' ? " dBi" : " dB"; }

// For example "maximum 8.2 dBi at zenith 90, azimuth 0", built from the figures' maximum and its
// direction.
std::string maximum_text(const FileFigures& ff) {
  const auto& f = ff.total.figures;
  return "maximum " + db_text(f.max_db) + unit_text(ff) + " at zenith " +
         angle_text(f.max_direction.zenith_deg) + ", azimuth " +
         angle_text(f.max_direction.azimuth_deg);
}

// Only '/' separates directories, so "runs/a.OUT" gives "a.OUT" and a name without a slash is
// returned whole.
std::string base_name(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Only ".svg" selects SVG; any other name is drawn as PNG.
PictureFormat format_of(const std::string& name) {
  return ends_with(name, ".svg") ? PictureFormat::svg : PictureFormat::png;
}

std::string draw_pattern_3d(const FileFigures& ff, double floor_db, PictureFormat format) {
  const figures::PatternGrid& grid = ff.file->total.grid;
  // With a maximum of 8.2 dBi and a 30 dB floor, gains run from bottom -21.8 to top 8.2, and radii
  // from 0 to 30.
  const double top = ff.total.figures.max_db;
  const double bottom = top - floor_db;
  const std::vector<std::size_t> zs = sorted_order(grid.zenith_deg);
  std::vector<std::size_t> as = sorted_order(grid.azimuth_deg);
  // A full turn of azimuth is closed by drawing its first azimuth again.
  const double span = grid.azimuth_deg[as.back()] - grid.azimuth_deg[as.front()];
  // The mean spacing of the sorted azimuths; 36 azimuths from 0 to 350 give span 350 and step 10.
  const double step = as.size() > 1 ? span / static_cast<double>(as.size() - 1) : 0;
  // In that example span + step is 360, so the first azimuth is appended and the surface closes. A
  // grid already holding 0 and 360 gives 370 and is left alone. The tolerance is 0.01 degrees.
  if (as.size() > 2 && std::fabs(span + step - 360) < 1e-2) as.push_back(as.front());

  // x, y, z of the surface point and its gain (clamped to the floor) for the
  // colour; one block of zenith angles per azimuth.
  std::ostringstream data;
  for (std::size_t a : as) {
    for (std::size_t z : zs) {
      // Clamping keeps the radius at or above 0; the clamped gain is also the colour value,
      // matching the colour bar's range.
      const double g = std::max(grid.gain(z, a), bottom);
      const double r = g - bottom;
      const double t = grid.zenith_deg[z] * kRadian;
      const double p = grid.azimuth_deg[a] * kRadian;
      // Zenith is measured from the z axis and azimuth from x. Radius 10 at zenith 90, azimuth 0
      // lands at (10, 0, 0).
      data << gnuplot_number(r * std::sin(t) * std::cos(p)) << ' '
           << gnuplot_number(r * std::sin(t) * std::sin(p)) << ' '
           << gnuplot_number(r * std::cos(t)) << ' ' << gnuplot_number(g) << '\n';
    }
    // A blank line ends a scan; pm3d joins consecutive scans of equal length into the surface's
    // quadrilaterals.
    data << '\n';
  }
  // A single zenith or a single azimuth gives only one cut, which pm3d cannot fill, so it is drawn
  // as a line.
  const bool surface = zs.size() > 1 && grid.azimuth_count() > 1;
  // The largest radius equals floor_db, so the axes reach 45 % past the surface; a 30 dB floor
  // gives 43.5. This leaves room for the axis arrows and their labels.
  const std::string reach = gnuplot_number(floor_db * 1.45);
  std::ostringstream s;
  s << "set encoding utf8\n" << terminal(format, "900,760");
  s << "set title "
    << gnuplot_text("3-D pattern of " + base_name(ff.file->name) + ": " + maximum_text(ff),
                    "the picture's title")
    << "\n";
  // Equal xyz scales keep the pattern's shape from being stretched along any axis.
  s << "set view equal xyz\nset view 62,130,1.3\nset xyplane at 0\n";
  s << "set xrange [-" << reach << ":" << reach << "]\nset yrange [-" << reach << ":" << reach
    << "]\nset zrange [-" << reach << ":" << reach << "]\n";
  s << "unset xtics\nunset ytics\nunset ztics\nunset border\nunset key\n";
  s << "set arrow 1 from 0,0,0 to " << reach << ",0,0 lw 1.5 lc rgb 'black'\n";
  s << "set arrow 2 from 0,0,0 to 0," << reach << ",0 lw 1.5 lc rgb 'black'\n";
  s << "set arrow 3 from 0,0,0 to 0,0," << reach << " lw 1.5 lc rgb 'black'\n";
  s << "set label 1 'x' at " << reach << ",0,0 offset 1,0 font ',14'\n";
  s << "set label 2 'y' at 0," << reach << ",0 offset 1,0 font ',14'\n";
  s << "set label 3 'z' at 0,0," << reach << " offset 1,0 font ',14'\n";
  s << "set label 4 "
    << gnuplot_text("distance from the centre: gain above the floor " + db_text(bottom) +
                        unit_text(ff) + " (" + angle_text(floor_db) + " dB below the maximum)",
                    "the floor label")
    << " at screen 0.02,0.03\n";
  s << "set palette rgbformulae 33,13,10\n";
  // The colour range is the clamped gain range, so the floor is the bar's lowest colour and the
  // maximum its highest.
  s << "set cbrange [" << gnuplot_number(bottom) << ":" << gnuplot_number(top) << "]\n";
  // substr(1) drops the unit's leading space.
  s << "set cblabel " << gnuplot_text("total gain (" + unit_text(ff).substr(1) + ")", "label")
    << "\nset colorbox\n";
  if (surface) {
    s << "set pm3d depthorder border lw 0.3 lc rgb '#404040'\n";
    // Column 4, the gain, colours each face; the grey borders outline the grid cells.
    s << "splot " << gnuplot_data_file(0) << " using 1:2:3:4 with pm3d\n";
  } else {
    s << "splot " << gnuplot_data_file(0) << " using 1:2:3:4 with lines lw 2.5 lc palette\n";
  }
  return run_gnuplot(s.str(), {data.str()});
}

std::string draw_pattern_cuts(const FileFigures& ff, double floor_db, PictureFormat format) {
  const figures::PatternGrid& grid = ff.file->total.grid;
  const figures::PatternFigures& f = ff.total.figures;
  const double bottom = f.max_db - floor_db;
  // The maximum's grid indices.
  const auto max_at = figures::find_direction(grid, f.max_direction);
  // When the maximum's direction is not found on the grid, both cuts go through grid index 0, 0.
  const std::size_t zmax = max_at ? max_at->first : 0;
  const std::size_t amax = max_at ? max_at->second : 0;
  const figures::Cut cuts[2] = {figures::elevation_cut(grid, zmax, amax),
                                figures::azimuth_cut(grid, zmax, amax)};
  // Paired with `cuts` by position: 0 the elevation cut, 1 the azimuth cut.
  const std::optional<figures::HalfPowerPoints> beams[2] = {f.elevation_beam, f.azimuth_beam};

  std::vector<std::string> data;
  for (const figures::Cut& cut : cuts) {
    // The curve, broken where the grid leaves a gap, closed round the
    // circle when its ends are neighbours.
    std::ostringstream curve;
    const std::size_t n = cut.points.size();
    for (std::size_t i = 0; i < n; ++i) {
      // A blank line breaks the gnuplot line, so points that the cut marks as not neighbours are
      // not joined across the gap.
      if (i > 0 && !cut.joined(i - 1, i)) curve << '\n';
      curve << gnuplot_number(cut.points[i].angle_deg) << ' '
            << gnuplot_number(std::max(cut.points[i].gain_db, bottom) - bottom) << '\n';
    }
    // Repeating the first point at angle + 360 lands on the same polar direction and closes the
    // curve. Two points or fewer are never closed.
    if (n > 2 && cut.joined(n - 1, 0)) {
      curve << gnuplot_number(cut.points[0].angle_deg + 360) << ' '
            << gnuplot_number(std::max(cut.points[0].gain_db, bottom) - bottom) << '\n';
    }
    data.push_back(curve.str());
  }
  // Marks: the maximum, then the -3 dB points of each cut.
  for (int k = 0; k < 2; ++k) {
    std::ostringstream marks;
    // The maximum sits at radius floor_db, the top of the range. "\n\n\n" ends the record and adds
    // two blank lines, which start gnuplot's dataset index 1.
    marks << gnuplot_number(cuts[k].points[cuts[k].centre].angle_deg) << ' '
          << gnuplot_number(floor_db) << "\n\n\n";
    if (beams[k]) {
      // The -3 dB points lie 3 dB inside the maximum's radius, at their interpolated angles.
      marks << gnuplot_number(beams[k]->low_deg) << ' ' << gnuplot_number(floor_db - 3) << '\n'
            << gnuplot_number(beams[k]->high_deg) << ' ' << gnuplot_number(floor_db - 3) << '\n';
    } else {
      // Without a closed beam, index 1 still holds a row, one with nothing drawable, for the plot
      // command that reads it.
      marks << "NaN NaN\n";
    }
    data.push_back(marks.str());
  }

  std::ostringstream s;
  s << "set encoding utf8\n" << terminal(format, "1200,700");
  s << "set multiplot layout 1,2 title "
    << gnuplot_text(
           "Cuts through the maximum of " + base_name(ff.file->name) + ": " + maximum_text(ff),
           "the picture's title")
    << "\n";
  s << "set polar\nset angles degrees\nunset border\nunset xtics\nunset ytics\n";
  s << "set grid polar 30 lt 1 lc rgb '#c0c0c0'\nset size square\n";
  // Radius 0 is the floor and floor_db the maximum.
  s << "set rrange [0:" << gnuplot_number(floor_db) << "]\n";
  // Radius rings every 10 dB, labelled as dB below the maximum.
  s << "set rtics (";
  // A 30 dB floor gives rings "0 dB" at radius 30, "-10 dB" at 20, "-20 dB" at 10 and "-30 dB" at
  // 0. The int cast truncates, so a 25 dB floor stops at "-20 dB".
  for (int ring = 0; ring * 10 <= static_cast<int>(floor_db); ++ring) {
    if (ring > 0) s << ", ";
    s << "'" << (ring > 0 ? "-" : "") << ring * 10 << " dB' "
      << gnuplot_number(floor_db - ring * 10);
  }
  s << ")\nset ttics 0,30 font ',8'\n";
  // The front-to-back text is the same on both panels.
  const std::string fb =
      f.front_to_back_db ? "F/B " + db_text(*f.front_to_back_db) + " dB" : "F/B not in the grid";
  for (int k = 0; k < 2; ++k) {
    const bool elevation = k == 0;
    const std::string what =
        elevation ? "elevation cut at azimuth " + angle_text(f.max_direction.azimuth_deg) +
                        " (zenith angle, 0 up)"
                  : "azimuth cut at zenith " + angle_text(f.max_direction.zenith_deg) +
                        " (azimuth, 0 along x)";
    // The elevation panel puts zenith 0 up and runs clockwise; the azimuth panel puts 0 along x
    // and runs counter-clockwise.
    s << (elevation ? "set theta top clockwise\n" : "set theta right counterclockwise\n");
    s << "set title " << gnuplot_text(what, "a cut's title") << "\n";
    const std::string beam =
        beams[k] ? "-3 dB beamwidth " + angle_text(beams[k]->width_deg()) + " degrees"
                 : "-3 dB: not closed within the file's grid";
    // The left panel uses the screen's left half and the right panel its right half, for the
    // labels and the key.
    const std::string left = elevation ? "0.02" : "0.52";
    const std::string right = elevation ? "0.48" : "0.98";
    s << "set key at screen " << right << ",0.12 right bottom\n";
    // Labels 1 and 2 are reset for each panel, so the second panel's texts replace the first's.
    s << "set label 1 " << gnuplot_text(beam, "a label") << " at screen " << left << ",0.07\n";
    s << "set label 2 " << gnuplot_text(fb, "a label") << " at screen " << left << ",0.03\n";
    // Data files 0 and 1 are the curves and 2 and 3 their marks, so panel k reads files k and 2 +
    // k.
    s << "plot " << gnuplot_data_file(static_cast<std::size_t>(k))
      << " using 1:2 with lines lw 2 lc rgb '#1060c0' title 'total gain', "
      << gnuplot_data_file(static_cast<std::size_t>(2 + k))
      << " index 0 using 1:2 with points pt 7 ps 1.4 lc rgb '#d02020' title 'maximum', "
      << gnuplot_data_file(static_cast<std::size_t>(2 + k))
      << " index 1 using 1:2 with points pt 9 ps 1.4 lc rgb '#109010' title '-3 dB points'\n";
  }
  s << "unset multiplot\n";
  return run_gnuplot(s.str(), data);
}

}  // namespace vorelix::patview
