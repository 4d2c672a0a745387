#include "figures/pattern_cuts.h"

#include <algorithm>
#include <cmath>

namespace vorelix::figures {

namespace {

constexpr double kAngleTolerance = 1e-3;

double turn(double angle_deg) {
  double a = std::fmod(angle_deg, 360.0);
  if (a < 0) a += 360;
  if (a > 360 - kAngleTolerance) a = 0;
  return a;
}

bool same_angle(double a, double b) {
  const double d = std::fabs(turn(a) - turn(b));
  return d < kAngleTolerance || d > 360 - kAngleTolerance;
}

// Sorts the points, drops repeats of one direction (zenith 0 and 180 lie on
// both halves of an elevation cut; azimuth 0 and 360 are one direction),
// sets the step and finds the centre.
Cut finish(std::vector<CutPoint> points, double centre_angle) {
  std::sort(points.begin(), points.end(),
            [](const CutPoint& a, const CutPoint& b) { return a.angle_deg < b.angle_deg; });
  Cut cut;
  for (const CutPoint& p : points) {
    if (!cut.points.empty() && same_angle(cut.points.back().angle_deg, p.angle_deg)) continue;
    cut.points.push_back(p);
  }
  if (cut.points.size() > 1 && same_angle(cut.points.back().angle_deg, cut.points[0].angle_deg)) {
    cut.points.pop_back();
  }
  double step = 0;
  for (std::size_t i = 0; i < cut.points.size(); ++i) {
    const std::size_t j = (i + 1) % cut.points.size();
    double d = cut.points[j].angle_deg - cut.points[i].angle_deg;
    if (j == 0) d += 360;
    if (d > kAngleTolerance && (step == 0 || d < step)) step = d;
  }
  cut.step_deg = step;
  for (std::size_t i = 0; i < cut.points.size(); ++i) {
    if (same_angle(cut.points[i].angle_deg, centre_angle)) cut.centre = i;
  }
  return cut;
}

}  // namespace

bool Cut::joined(std::size_t from, std::size_t to) const {
  double d = std::fabs(points[to].angle_deg - points[from].angle_deg);
  d = std::min(d, 360 - d);
  return d <= 1.5 * step_deg + kAngleTolerance;
}

Cut elevation_cut(const PatternGrid& grid, std::size_t zenith_index, std::size_t azimuth_index) {
  const double phi = grid.azimuth_deg[azimuth_index];
  std::vector<CutPoint> points;
  for (std::size_t a = 0; a < grid.azimuth_count(); ++a) {
    const bool same_half = same_angle(grid.azimuth_deg[a], phi);
    const bool other_half = same_angle(grid.azimuth_deg[a], phi + 180);
    if (!same_half && !other_half) continue;
    for (std::size_t z = 0; z < grid.zenith_count(); ++z) {
      const double theta = grid.zenith_deg[z];
      points.push_back({same_half ? turn(theta) : turn(360 - theta), grid.gain(z, a)});
    }
  }
  return finish(std::move(points), grid.zenith_deg[zenith_index]);
}

Cut azimuth_cut(const PatternGrid& grid, std::size_t zenith_index, std::size_t azimuth_index) {
  std::vector<CutPoint> points;
  for (std::size_t a = 0; a < grid.azimuth_count(); ++a) {
    points.push_back({turn(grid.azimuth_deg[a]), grid.gain(zenith_index, a)});
  }
  return finish(std::move(points), grid.azimuth_deg[azimuth_index]);
}

std::optional<HalfPowerPoints> half_power_points(const Cut& cut, double drop_db) {
  const std::size_t n = cut.points.size();
  if (n < 2) return std::nullopt;
  const double level = cut.points[cut.centre].gain_db - drop_db;
  // Walks from the centre one way (+1 or -1 point) until the gain falls to
  // the level; the angle is unwrapped as the walk crosses 0 or 360.
  auto walk = [&](int direction) -> std::optional<double> {
    std::size_t i = cut.centre;
    double angle = cut.points[i].angle_deg;
    for (std::size_t taken = 0; taken + 1 < n; ++taken) {
      const std::size_t j = direction > 0 ? (i + 1) % n : (i + n - 1) % n;
      if (!cut.joined(i, j)) return std::nullopt;
      double d = cut.points[j].angle_deg - cut.points[i].angle_deg;
      if (direction > 0 && d < 0) d += 360;
      if (direction < 0 && d > 0) d -= 360;
      const double gi = cut.points[i].gain_db;
      const double gj = cut.points[j].gain_db;
      if (gj <= level) {
        // Towards a direction without any field (-999 dB) decibels say
        // nothing about the way down: the power is taken to fall linearly.
        if (gj <= -999) return angle + d * (1 - std::pow(10.0, (level - gi) / 10));
        return angle + d * (gi - level) / (gi - gj);
      }
      angle += d;
      i = j;
    }
    return std::nullopt;
  };
  const std::optional<double> high = walk(+1);
  const std::optional<double> low = walk(-1);
  if (!high || !low) return std::nullopt;
  return HalfPowerPoints{*low, *high};
}

}  // namespace vorelix::figures
