#include "figures/solid_angle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace vorelix::figures {

namespace {

constexpr double kAngleTolerance = 1e-3;
constexpr double kRadian = std::numbers::pi / 180;

// The cell edges of sorted values: half-way between neighbours, the ends at
// the first and last values, or (wrap) half-way across the turn.
std::vector<std::pair<double, double>> cells(const std::vector<double>& sorted, bool wrap) {
  const std::size_t n = sorted.size();
  std::vector<std::pair<double, double>> edges(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double low = i > 0 ? (sorted[i - 1] + sorted[i]) / 2
                             : (wrap ? (sorted[n - 1] - 360 + sorted[0]) / 2 : sorted[0]);
    const double high = i + 1 < n ? (sorted[i] + sorted[i + 1]) / 2
                                  : (wrap ? (sorted[0] + 360 + sorted[n - 1]) / 2 : sorted[i]);
    edges[i] = {low, high};
  }
  return edges;
}

// Index order of the values, so that cells follow the sorted angles while
// weights keep the grid's own order.
std::vector<std::size_t> order(const std::vector<double>& values) {
  std::vector<std::size_t> index(values.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::sort(index.begin(), index.end(),
            [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  return index;
}

// Per-value weights in the grid's order, computed on sorted values.
std::vector<double> weights_of(const std::vector<double>& values, bool wrap, bool zenith) {
  if (values.size() == 1) return {1.0};
  const std::vector<std::size_t> index = order(values);
  std::vector<double> sorted;
  for (std::size_t i : index) sorted.push_back(values[i]);
  const auto edges = cells(sorted, wrap);
  std::vector<double> w(values.size());
  for (std::size_t k = 0; k < index.size(); ++k) {
    const auto [low, high] = edges[k];
    w[index[k]] =
        zenith ? std::cos(low * kRadian) - std::cos(high * kRadian) : (high - low) * kRadian;
  }
  return w;
}

}  // namespace

GridWeights grid_weights(const PatternGrid& grid) {
  const auto [zmin, zmax] = std::minmax_element(grid.zenith_deg.begin(), grid.zenith_deg.end());
  const auto [amin, amax] = std::minmax_element(grid.azimuth_deg.begin(), grid.azimuth_deg.end());
  const std::size_t na = grid.azimuth_count();
  const double span = *amax - *amin;
  // The azimuths close a turn when one more step of the grid reaches the
  // first angle again; 0 to 360 closes it already (both ends one direction).
  const double step = na > 1 ? span / static_cast<double>(na - 1) : 0;
  const bool ends_meet = std::fabs(span - 360) < kAngleTolerance;
  const bool wraps = na > 1 && !ends_meet && std::fabs(span + step - 360) < kAngleTolerance * 10;
  const bool full_turn = ends_meet || wraps;

  const std::vector<double> wz = weights_of(grid.zenith_deg, false, true);
  const std::vector<double> wa = weights_of(grid.azimuth_deg, wraps, false);

  GridWeights result;
  result.weight.resize(grid.gain_db.size());
  const std::size_t nz = grid.zenith_count();
  for (std::size_t a = 0; a < na; ++a) {
    for (std::size_t z = 0; z < nz; ++z) {
      result.weight[a * nz + z] = wz[z] * wa[a];
      result.total += wz[z] * wa[a];
    }
  }
  const bool from_top = *zmin < kAngleTolerance;
  if (na == 1) {
    result.coverage = Coverage::one_azimuth;
  } else if (nz == 1) {
    result.coverage = Coverage::one_zenith;
  } else if (full_turn && from_top && *zmax > 180 - kAngleTolerance) {
    result.coverage = Coverage::whole_sphere;
  } else if (full_turn && from_top && std::fabs(*zmax - 90) < kAngleTolerance) {
    result.coverage = Coverage::upper_half_space;
  }
  return result;
}

}  // namespace vorelix::figures
