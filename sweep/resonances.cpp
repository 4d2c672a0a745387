/*
 * Finds where a source's reactance crosses zero across a band, and finds the index of its least
 * SWR.
 */
#include "sweep/resonances.h"

namespace vorelix::sweep {

std::vector<Resonance> find_resonances(const std::vector<BandPoint>& points) {
  std::vector<Resonance> found;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const BandPoint& a = points[i];
    if (!a.valid) continue;
    if (a.x == 0) {
      // The side is read from the nearest valid neighbours that are not 0.
      const BandPoint* before = i > 0 && points[i - 1].valid ? &points[i - 1] : nullptr;
      const BandPoint* after =
          i + 1 < points.size() && points[i + 1].valid ? &points[i + 1] : nullptr;
      // Only the immediate neighbours are looked at. For example, a point with X = 0 after X = -5
      // is rising.
      const bool rising =
          (before != nullptr && before->x < 0) || (after != nullptr && after->x > 0);
      found.push_back({a.mhz, a.r, rising});
      continue;
    }
    if (i + 1 >= points.size()) break;
    const BandPoint& b = points[i + 1];
    // When b's X is exactly 0, b is skipped here and reported on its own turn, so the same
    // crossing is not counted twice.
    if (!b.valid || b.x == 0 || (a.x < 0) == (b.x < 0)) continue;
    // For example, X = -10 at 14.0 MHz and X = 30 at 14.1 MHz give t = 0.25, a resonance at 14.025
    // MHz that is rising.
    const double t = a.x / (a.x - b.x);
    found.push_back({a.mhz + t * (b.mhz - a.mhz), a.r + t * (b.r - a.r), a.x < 0});
  }
  return found;
}

std::optional<std::size_t> minimum_swr(const std::vector<BandPoint>& points) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The strict < keeps the earlier index on a tie.
    if (points[i].valid && (!best || points[i].swr < points[*best].swr)) best = i;
  }
  return best;
}

}  // namespace vorelix::sweep
