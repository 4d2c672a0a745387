/*
 * Finds the grid's largest gain and its direction, then measures the half-power beamwidths of the
 * elevation and azimuth cuts through it. front_figures then takes a forward direction, either the
 * one given or the maximum's, and derives the front-to-back and front-to-rear ratios from it.
 * Last, the linear gains are averaged with the solid-angle weights of grid_weights. The grid must
 * pass grid_problem, since gain(0, 0) and the angle lists are read unchecked.
 */
#include "figures/pattern_figures.h"

#include <cmath>
#include <numbers>

namespace vorelix::figures {

namespace {

constexpr double kAngleTolerance = 1e-3;
constexpr double kRadian = std::numbers::pi / 180;

// Folds any angle into [0, 360). For example, -90 gives 270 and 725 gives 5.
double turn(double angle_deg) {
  double a = std::fmod(angle_deg, 360.0);
  if (a < 0) a += 360;
  return a;
}

bool same_azimuth(double a, double b) {
  const double d = std::fabs(turn(a) - turn(b));
  // Angles just either side of a full turn also match: 359.9995 and 0 give d = 359.9995, above 360
  // - 0.001.
  return d < kAngleTolerance || d > 360 - kAngleTolerance;
}

struct Vector {
  double x, y, z;
};

// Zenith is measured from the z axis and azimuth from x towards y. For example, (90, 90) gives (0,
// 1, 0).
Vector unit(const Direction& d) {
  const double t = d.zenith_deg * kRadian;
  const double p = d.azimuth_deg * kRadian;
  return {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
}

std::string angle_text(const Direction& d) {
  auto text = [](double v) {
    std::string s = std::to_string(v);
    // Strips the zeros that to_string pads with: "45.500000" becomes "45.5", and "90.000000"
    // becomes "90." and then "90".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return "(zenith " + text(d.zenith_deg) + ", azimuth " + text(d.azimuth_deg) + ")";
}

// Front-to-back, front-to-rear: both measured from the forward direction.
void front_figures(const PatternGrid& grid, const FigureOptions& options, PatternFigures& f) {
  f.front_direction = options.front.value_or(f.max_direction);
  const auto front = find_direction(grid, f.front_direction);
  if (!front) {
    f.back_note = f.rear_note =
        "the forward direction " + angle_text(f.front_direction) + " is not in the file's grid";
    return;
  }
  const double front_db = grid.gain(front->first, front->second);
  const bool over_ground = upper_half_only(grid);
  const Direction& fd = f.front_direction;
  // Off ground the back direction is the point opposite through the origin, so (60, 30) gives
  // (120, 210).
  f.back_direction = over_ground ? Direction{fd.zenith_deg, turn(fd.azimuth_deg + 180)}
                                 : Direction{180 - fd.zenith_deg, turn(fd.azimuth_deg + 180)};
  if (const auto back = find_direction(grid, f.back_direction)) {
    f.front_to_back_db = front_db - grid.gain(back->first, back->second);
  } else {
    f.back_note =
        "the back direction " + angle_text(f.back_direction) + " is not in the file's grid";
  }

  Vector u = unit(fd);
  if (over_ground) {
    u.z = 0;
    // Over ground only the horizontal part of the forward direction decides the rear, so zenith 0
    // leaves none.
    if (std::hypot(u.x, u.y) < 1e-9) {
      f.rear_note = "the forward direction points straight up: no rear half-space over ground";
      return;
    }
  }
  std::optional<double> rear_max;
  for (std::size_t a = 0; a < grid.azimuth_count(); ++a) {
    for (std::size_t z = 0; z < grid.zenith_count(); ++z) {
      const Direction d{grid.zenith_deg[z], grid.azimuth_deg[a]};
      const Vector v = unit(d);
      const double dot = u.x * v.x + u.y * v.y + (over_ground ? 0 : u.z * v.z);
      // Only directions clearly beyond 90 degrees count; those at exactly 90 degrees are not rear.
      if (dot >= -1e-9) continue;
      // The strict comparison keeps the first of equal rear maxima in azimuth-major order.
      if (!rear_max || grid.gain(z, a) > *rear_max) {
        rear_max = grid.gain(z, a);
        f.rear_max_direction = d;
      }
    }
  }
  if (rear_max) {
    f.front_to_rear_db = front_db - *rear_max;
  } else {
    f.rear_note = "the file's grid has no direction in the rear half-space";
  }
}

}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> find_direction(const PatternGrid& grid,
                                                                  const Direction& direction) {
  for (std::size_t z = 0; z < grid.zenith_count(); ++z) {
    const double theta = grid.zenith_deg[z];
    if (std::fabs(theta - direction.zenith_deg) >= kAngleTolerance) continue;
    // At zenith 0 or 180 every azimuth names the same direction, so the first azimuth column
    // matches.
    const bool pole = theta < kAngleTolerance || theta > 180 - kAngleTolerance;
    for (std::size_t a = 0; a < grid.azimuth_count(); ++a) {
      if (pole || same_azimuth(grid.azimuth_deg[a], direction.azimuth_deg)) {
        return std::make_pair(z, a);
      }
    }
  }
  return std::nullopt;
}

PatternFigures pattern_figures(const PatternGrid& grid, const FigureOptions& options) {
  PatternFigures f;
  std::size_t zmax = 0;
  std::size_t amax = 0;
  // Starting at gain(0, 0) with a strict comparison keeps the first of equal maxima.
  f.max_db = grid.gain(0, 0);
  for (std::size_t a = 0; a < grid.azimuth_count(); ++a) {
    for (std::size_t z = 0; z < grid.zenith_count(); ++z) {
      if (grid.gain(z, a) > f.max_db) {
        f.max_db = grid.gain(z, a);
        zmax = z;
        amax = a;
      }
    }
  }
  f.max_direction = {grid.zenith_deg[zmax], grid.azimuth_deg[amax]};
  f.elevation_beam = half_power_points(elevation_cut(grid, zmax, amax));
  f.azimuth_beam = half_power_points(azimuth_cut(grid, zmax, amax));
  // Must follow the scan, because front_figures falls back on f.max_direction.
  front_figures(grid, options, f);
  // Converts zenith to elevation: zenith 70 gives a take-off of 20 degrees.
  if (upper_half_only(grid)) f.takeoff_deg = 90 - f.max_direction.zenith_deg;

  const GridWeights weights = grid_weights(grid);
  double sum = 0;
  for (std::size_t i = 0; i < grid.gain_db.size(); ++i) {
    sum += linear_gain(grid.gain_db[i]) * weights.weight[i];
  }
  f.average_gain = weights.total > 0 ? sum / weights.total : 0;
  f.coverage = weights.coverage;
  const bool area = f.coverage != Coverage::one_azimuth && f.coverage != Coverage::one_zenith;
  // Weights along a single cut are not steradians, so covered_sr is 0 and radiated_fraction gives
  // 0.
  f.covered_sr = area ? weights.total : 0;
  return f;
}

double radiated_fraction(const PatternFigures& figures) {
  // For example, an average of 0.5 over the upper half-space (2 pi sr) gives 0.25.
  return figures.average_gain * figures.covered_sr / (4 * std::numbers::pi);
}

}  // namespace vorelix::figures
