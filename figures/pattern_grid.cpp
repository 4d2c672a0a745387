#include "figures/pattern_grid.h"

#include <algorithm>
#include <cmath>

namespace vorelix::figures {

namespace {

// Angles closer than this (degrees) are the same angle: the analyzer
// accumulates its angles in single precision, so a whole turn written as
// 72 steps of 5 degrees may end a few millionths away from 360.
constexpr double kAngleTolerance = 1e-3;

bool has_repeats(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end(), [](double a, double b) {
           return std::fabs(a - b) < kAngleTolerance;
         }) != values.end();
}

bool all_finite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

std::optional<std::string> grid_problem(const PatternGrid& grid) {
  const std::size_t directions = grid.zenith_count() * grid.azimuth_count();
  if (directions < 2) {
    return "the pattern has " + std::to_string(directions) +
           " direction; the figures need at least two";
  }
  if (grid.gain_db.size() != directions) {
    return "the pattern has " + std::to_string(grid.gain_db.size()) + " gains for " +
           std::to_string(directions) + " directions";
  }
  if (!all_finite(grid.zenith_deg) || !all_finite(grid.azimuth_deg) || !all_finite(grid.gain_db)) {
    return "the pattern holds a value that is not a finite number";
  }
  // 10^(G/10) of a larger gain is no antenna's and overflows the averages.
  if (*std::max_element(grid.gain_db.begin(), grid.gain_db.end()) > kMaxGainDb) {
    return "the pattern holds a gain above " + std::to_string(static_cast<int>(kMaxGainDb)) + " dB";
  }
  if (has_repeats(grid.zenith_deg)) return "the pattern repeats a zenith angle";
  if (has_repeats(grid.azimuth_deg)) return "the pattern repeats an azimuth angle";
  const auto [zmin, zmax] = std::minmax_element(grid.zenith_deg.begin(), grid.zenith_deg.end());
  if (*zmin < -kAngleTolerance || *zmax > 180 + kAngleTolerance) {
    return "the pattern has zenith angles outside 0 to 180 degrees";
  }
  const auto [amin, amax] = std::minmax_element(grid.azimuth_deg.begin(), grid.azimuth_deg.end());
  if (*amax - *amin > 360 + kAngleTolerance) {
    return "the pattern's azimuth angles span more than a full turn";
  }
  return std::nullopt;
}

bool upper_half_only(const PatternGrid& grid) {
  return std::all_of(grid.zenith_deg.begin(), grid.zenith_deg.end(),
                     [](double z) { return z <= 90 + kAngleTolerance; });
}

double linear_gain(double gain_db) {
  if (gain_db <= -999) return 0;
  return std::pow(10.0, gain_db / 10);
}

}  // namespace vorelix::figures
