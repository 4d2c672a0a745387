/*
 * Builds a gnuplot splot script and its data files for a 3-D picture of a model's wires, then
 * hands both to gnuplot. The bounding box from extents sets the centre, a cube of equal half-width
 * that keeps the three axes at one scale, and the default viewpoint. Each layer is written as rows
 * of "x y z [value]" into its own data file, through the add lambda: the ground grid, the media
 * boundaries, the warned wires, the plain or current-coloured wires, the pulse centres, the wire
 * numbers, the sources and the loads. Each layer's name and style becomes one entry of a single
 * splot command. draw_wires turns a GnuplotError into an InspectError.
 */
#include "inspect/wire_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "common/gnuplot.h"
#include "inspect/inspect_error.h"
#include "inspect/wire_geometry.h"

namespace vorelix::inspect {
using analyzer::Model;
using common::gnuplot_data_file;
using common::gnuplot_number;
using common::gnuplot_text;

namespace {

struct Box {
  // Starts inverted so that the first added point sets both corners.
  Vec low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
  void add(Vec p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
};

Box extents(const Model& model) {
  Box box;
  for (int w = 1; w <= model.wire_count; ++w) {
    const WireLine line = wire_line(model, w);
    box.add(line.end1);
    box.add(line.end2);
  }
  // Over a ground a point at z = 0 stretches the box down to the ground plane even when every wire
  // sits above it; x and y come from low, so the point does not widen the box sideways.
  if (analyzer::over_ground(model)) box.add({box.low.x, box.low.y, 0});
  return box;
}

std::string xyz(Vec p) {
  return gnuplot_number(p.x) + ' ' + gnuplot_number(p.y) + ' ' + gnuplot_number(p.z);
}

// Looks up the model point that analyzer::centre_point gives for the pulse and converts its
// coordinates to double.
Vec centre_of(const Model& model, int pulse) {
  const analyzer::Point& p =
      model.points[static_cast<std::size_t>(analyzer::centre_point(model, pulse))];
  return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
}

}  // namespace

// Chooses from the box's smallest extent. A wire 10 m along x with zero y and z extent is flat (z
// ties for smallest) and is seen from above at {0, 60}. A vertical wire of 0.1 by 0.1 by 10 m has
// x <= y and gets {90, 15}.
std::pair<double, double> default_view(const Model& model) {
  const Box box = extents(model);
  const Vec size = box.high - box.low;
  if (size.z <= size.x && size.z <= size.y) return {0, 60};  // flat: from above
  if (size.x <= size.y) return {90, 15};                     // in the y-z plane
  return {0, 15};                                            // in the x-z plane
}

PictureScript picture_script(const Model& model, const PictureRequest& request) {
  PictureScript out;
  std::ostringstream s;
  s << "set encoding utf8\n";
  if (request.svg) {
    s << "set terminal svg size 900,800 noenhanced font 'sans,10' background rgb 'white'\n";
  } else {
    s << "set terminal pngcairo size 900,800 noenhanced font 'sans,10'\n";
  }
  s << "set title " << gnuplot_text(request.title, "the picture's title") << "\n";
  s << "set xlabel 'x (m)'\nset ylabel 'y (m)'\nset zlabel 'z (m)'\n";
  s << "set view equal xyz\nset key top left opaque box\n";

  const Box box = extents(model);
  const Vec centre = 0.5 * (box.low + box.high);
  const Vec size = box.high - box.low;
  // The half-width is 0.6 of the longest extent, so every axis spans 1.2 times it. Extents 10, 2
  // and 1 give half = 6 and x from centre.x - 6 to centre.x + 6. The 1e-6 floor keeps the ranges
  // non-empty for a model of zero size.
  const double half = std::max({size.x, size.y, size.z, 1e-6}) * 0.6;
  // Over a ground the box stands on the ground plane.
  const double z_low = analyzer::over_ground(model) ? 0.0 : centre.z - half;
  // The z range is 2 * half long, like x and y, so "view equal xyz" keeps one scale; the xy plane
  // is drawn at its bottom.
  s << "set xrange [" << gnuplot_number(centre.x - half) << ":" << gnuplot_number(centre.x + half)
    << "]\nset yrange [" << gnuplot_number(centre.y - half) << ":"
    << gnuplot_number(centre.y + half) << "]\nset zrange [" << gnuplot_number(z_low) << ":"
    << gnuplot_number(z_low + 2 * half) << "]\nset xyplane at " << gnuplot_number(z_low) << "\n";
  const auto [default_az, default_el] = default_view(model);
  const double az = request.azimuth.value_or(default_az);
  const double el = request.elevation.value_or(default_el);
  // gnuplot's "set view" takes the rotation about x first, so an elevation above the horizon
  // becomes 90 - el, and 15 becomes 75. The azimuth is wrapped into [0, 360): -90 gives fmod -90,
  // then 270, then 270.
  s << "set view " << gnuplot_number(90 - el) << ", "
    << gnuplot_number(std::fmod(std::fmod(az, 360) + 360, 360)) << "\n";

  const bool with_currents = !request.currents.empty();
  if (with_currents) {
    s << "set palette rgbformulae 33,13,10\nset cblabel 'current magnitude (A)'\nset colorbox\n";
    double largest = 0;
    for (const std::vector<double>& wire : request.currents) {
      for (double c : wire) largest = std::max(largest, c);
    }
    // The colour range runs from 0 to the largest magnitude, or to 1 when every value is 0 or none
    // is given, so the range never collapses.
    s << "set cbrange [0:" << gnuplot_number(largest > 0 ? largest : 1) << "]\n";
  } else {
    s << "unset colorbox\n";
  }

  // Every polyline is a block of its own (two blank lines after it): gnuplot
  // would join blocks of one blank line into a mesh.
  auto add = [&out](const std::string& rows) {
    // Each call stores one data file and returns the gnuplot reference built from its index, so
    // the plot entry names the file just pushed.
    out.data_files.push_back(rows);
    return gnuplot_data_file(out.data_files.size() - 1);
  };
  std::vector<std::string> plots;

  // The ground plane and the media boundaries, under the wires.
  if (analyzer::over_ground(model)) {
    std::string plane;
    const double x0 = centre.x - half, x1 = centre.x + half;
    const double y0 = centre.y - half, y1 = centre.y + half;
    // Nine grid lines in each direction at eighths of the plotted range, each line a two-point
    // block of its own.
    for (int i = 0; i <= 8; ++i) {
      const double x = x0 + (x1 - x0) * i / 8, y = y0 + (y1 - y0) * i / 8;
      plane += xyz({x, y0, 0}) + "\n" + xyz({x, y1, 0}) + "\n\n\n";
      plane += xyz({x0, y, 0}) + "\n" + xyz({x1, y, 0}) + "\n\n\n";
    }
    plots.push_back(add(plane) +
                    " using 1:2:3 with lines linecolor rgb '#7fbf7f' title 'ground plane'");
    std::string boundaries;
    // Media are taken from index 1 up to media_count - 1, and each one's interface value places
    // one boundary.
    for (int m = 1; m < model.media_count; ++m) {
      const double at = static_cast<double>(model.media[static_cast<std::size_t>(m)].interface);
      // Boundary type 1 is a straight line x = interface across the plotted y range, skipped when
      // it falls outside the x range. Any other type is a circle of that radius about the origin,
      // skipped when the radius exceeds 2 * half.
      if (model.boundary_type == 1) {
        if (at < x0 || at > x1) continue;
        boundaries += xyz({at, y0, 0}) + "\n" + xyz({at, y1, 0}) + "\n\n\n";
      } else {
        if (at > 2 * half) continue;
        // k runs from 0 to 72 inclusive, so the last point repeats the first and the circle
        // closes.
        for (int k = 0; k <= 72; ++k) {
          const double a = 2 * std::numbers::pi * k / 72;
          boundaries += xyz({at * std::cos(a), at * std::sin(a), 0}) + "\n";
        }
        boundaries += "\n\n";
      }
    }
    if (!boundaries.empty()) {
      plots.push_back(add(boundaries) +
                      " using 1:2:3 with lines linewidth 2 dashtype 2 linecolor rgb '#8c5a2b' "
                      "title 'media boundaries'");
    }
  }

  std::string plain, warned, numbers;
  for (int w = 1; w <= model.wire_count; ++w) {
    const WireLine line = wire_line(model, w);
    // At least one segment, so a wire whose segment count is 0 still draws as a line between its
    // ends. With 4 segments, k = 0..4 gives points at 0, 0.25, 0.5, 0.75 and 1 of the way along.
    const int segments = std::max(line.segments, 1);
    // currents is indexed by the wire number w, so when it is not empty it needs an entry for each
    // wire number up to wire_count.
    const std::vector<double>* nodes =
        with_currents ? &request.currents[static_cast<std::size_t>(w)] : nullptr;
    std::string rows;
    for (int k = 0; k <= segments; ++k) {
      const Vec p = line.end1 + (static_cast<double>(k) / segments) * (line.end2 - line.end1);
      rows += xyz(p);
      if (nodes != nullptr) {
        const auto i = static_cast<std::size_t>(k);
        // A node beyond the wire's list of currents is drawn with magnitude 0.
        rows += ' ' + gnuplot_number(i < nodes->size() ? (*nodes)[i] : 0.0);
      }
      rows += '\n';
    }
    rows += "\n\n";
    (request.warned_wires.count(w) != 0 ? warned : plain) += rows;
    numbers += xyz(0.5 * (line.end1 + line.end2)) + ' ' + std::to_string(w) + '\n';
  }
  if (!warned.empty()) {
    // The warned wires are drawn thick and red first. With currents, every wire, warned ones
    // included, is drawn over them at width 4, so a warned wire shows as a red border around its
    // colours.
    plots.push_back(add(warned) +
                    " using 1:2:3 with lines linewidth 7 linecolor rgb '#ff3030' "
                    "title 'warned wires'");
  }
  if (with_currents) {
    plots.push_back(add(plain + warned) +
                    " using 1:2:3:4 with lines linewidth 4 linecolor palette "
                    "title 'wires (colour: current)'");
  } else if (!plain.empty()) {
    // Without currents, only the plain wires are drawn black here, so no wire is drawn twice.
    plots.push_back(add(plain) +
                    " using 1:2:3 with lines linewidth 2 linecolor rgb 'black' title 'wires'");
  }
  std::string centres;
  for (int p = 1; p <= model.pulse_count; ++p) centres += xyz(centre_of(model, p)) + '\n';
  // Many pulses: smaller dots, so that the wires' colours show between them.
  const char* dot = model.pulse_count > 25 ? "0.3" : "0.6";
  plots.push_back(add(centres) + " using 1:2:3 with points pointtype 7 pointsize " + dot +
                  " linecolor rgb '#3060c0' title 'pulse centres'");
  plots.push_back(add(numbers) +
                  " using 1:2:3:4 with labels offset 1,1 textcolor rgb '#404040' "
                  "title 'wire numbers'");

  // Rounds the pulse of item i to the nearest integer, drops any pulse outside 1..pulse_count, and
  // labels the rest with the letter and the item number: source 2 on pulse 7.0 gives a row at
  // pulse 7's centre labelled "S2".
  auto marks = [&](int count, auto pulse_of, const char* letter) {
    std::string rows;
    for (int i = 1; i <= count; ++i) {
      const long p = std::lround(pulse_of(i));
      if (p < 1 || p > model.pulse_count) continue;
      rows += xyz(centre_of(model, static_cast<int>(p))) + ' ' + letter + std::to_string(i) + '\n';
    }
    return rows;
  };
  const std::string sources = marks(
      model.source_count,
      [&model](int i) { return model.sources[static_cast<std::size_t>(i)].pulse; }, "S");
  if (!sources.empty()) {
    // One data file serves twice: columns 1:2:3 as markers, and column 4 as the label text.
    const std::string file = add(sources);
    plots.push_back(file +
                    " using 1:2:3 with points pointtype 9 pointsize 2.2 linecolor rgb '#d00000' "
                    "title 'sources'");
    plots.push_back(file +
                    " using 1:2:3:4 with labels offset -1.5,-1 textcolor rgb '#d00000' notitle");
  }
  const std::string loads = marks(
      model.load_count, [&model](int i) { return model.loads[static_cast<std::size_t>(i)].pulse; },
      "L");
  if (!loads.empty()) {
    const std::string file = add(loads);
    plots.push_back(file +
                    " using 1:2:3 with points pointtype 5 pointsize 1.6 linecolor rgb '#008000' "
                    "title 'loads'");
    plots.push_back(file +
                    " using 1:2:3:4 with labels offset 1.5,-1 textcolor rgb '#008000' notitle");
  }

  s << "splot ";
  // Entries are joined by a comma and a backslash line continuation, so the whole plot stays one
  // gnuplot command.
  for (std::size_t i = 0; i < plots.size(); ++i) s << (i == 0 ? "" : ", \\\n  ") << plots[i];
  s << "\n";
  out.script = s.str();
  return out;
}

// Only a GnuplotError is turned into an InspectError; anything else thrown by building the script
// passes through unchanged.
std::string draw_wires(const Model& model, const PictureRequest& request) {
  try {
    const PictureScript picture = picture_script(model, request);
    return common::run_gnuplot(picture.script, picture.data_files);
  } catch (const common::GnuplotError& error) {
    throw InspectError{"cannot draw the picture: " + error.message};
  }
}

}  // namespace vorelix::inspect
