// Resonances and the best match of one source across a band.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace vorelix::sweep {

// One frequency of one source; `valid` false where there is no impedance
// (a singular matrix, a zero current).
struct BandPoint {
  double mhz = 0;
  double r = 0;
  double x = 0;
  double swr = 0;
  bool valid = false;
};

struct Resonance {
  double mhz = 0;       // where X is 0 on the straight line between the two rows
  double r = 0;         // R on the same line
  bool rising = false;  // X goes from negative to positive (a series resonance)
};

// Every sign change of X between two neighbouring valid points, interpolated
// linearly between them; a point whose X is exactly 0 is a resonance itself
// (its side is taken from the neighbours).  Points must be in ascending
// frequency; an invalid point breaks the chain (no resonance across it).
std::vector<Resonance> find_resonances(const std::vector<BandPoint>& points);

// The index of the valid point of least SWR, the lowest frequency on a tie;
// none when no point is valid.
std::optional<std::size_t> minimum_swr(const std::vector<BandPoint>& points);

}  // namespace vorelix::sweep
