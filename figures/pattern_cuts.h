// The two cuts of a pattern through one direction, and the half-power
// beamwidth along a cut.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "figures/pattern_grid.h"

namespace vorelix::figures {

struct CutPoint {
  double angle_deg = 0;  // position along the cut, 0 up to 360
  double gain_db = 0;
};

// The grid's directions on one circle, sorted by angle and without repeats.
// Two neighbours (the last and the first across 360 included) are joined
// when they are at most 1.5 grid steps apart; a beamwidth is interpolated
// only between joined neighbours, so a cut never bridges a part of the
// sphere the grid leaves out.
struct Cut {
  std::vector<CutPoint> points;
  double step_deg = 0;     // the smallest spacing of neighbours: the grid's step
  std::size_t centre = 0;  // the point of the direction the cut passes through
  bool joined(std::size_t from, std::size_t to) const;
};

// The elevation cut through (zenith, azimuth): the great circle through the
// z axis in the plane of that azimuth.  Its angle is the zenith angle on the
// half of the azimuth and 360 minus the zenith angle on the opposite half
// (azimuth + 180), when the grid holds that azimuth.
Cut elevation_cut(const PatternGrid& grid, std::size_t zenith_index, std::size_t azimuth_index);

// The azimuth cut through (zenith, azimuth): the cone of that zenith angle,
// its angle the azimuth reduced to 0 up to 360.
Cut azimuth_cut(const PatternGrid& grid, std::size_t zenith_index, std::size_t azimuth_index);

// Where the cut falls `drop_db` below its centre's gain on either side,
// interpolated linearly in decibels between joined neighbours (linearly in
// power towards a neighbour without any field, -999 dB).  The low
// side's angle is given unwrapped: it may be negative when the lobe spans
// the cut's angle 0.
struct HalfPowerPoints {
  double low_deg = 0;
  double high_deg = 0;
  double width_deg() const { return high_deg - low_deg; }
};

// Nothing when the gain does not fall that far on both sides before the
// cut ends (or comes back round to its centre).
std::optional<HalfPowerPoints> half_power_points(const Cut& cut, double drop_db = 3);

}  // namespace vorelix::figures
