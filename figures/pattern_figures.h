// The figures that judge a pattern at a glance: its maximum and direction,
// the half-power beamwidths in the two cuts through the maximum, the
// front-to-back and front-to-rear ratios, the take-off angle over ground and
// the average gain over the directions of the grid.  Values in, values out:
// no file, no printing.
#pragma once

#include <optional>
#include <string>

#include "figures/pattern_cuts.h"
#include "figures/pattern_grid.h"
#include "figures/solid_angle.h"

namespace vorelix::figures {

struct Direction {
  double zenith_deg = 0;
  double azimuth_deg = 0;
};

struct FigureOptions {
  // The forward direction of the front-to-back and front-to-rear ratios;
  // none: the direction of the maximum.  It must be a direction of the grid.
  std::optional<Direction> front;
};

struct PatternFigures {
  double max_db = 0;
  Direction max_direction;  // the first of equal maxima, in the grid's order

  // Half-power beamwidths through the maximum (nothing: the gain does not
  // fall 3 dB on both sides within the grid).
  std::optional<HalfPowerPoints> elevation_beam;
  std::optional<HalfPowerPoints> azimuth_beam;

  // Forward gain minus the gain of the back direction: the opposite
  // direction (180 - zenith, azimuth + 180), or over ground (a grid in the
  // upper half-space) the same elevation at azimuth + 180.  Nothing when a
  // direction is not in the grid; `back_note` then says why.
  Direction front_direction;
  Direction back_direction;
  std::optional<double> front_to_back_db;
  // Forward gain minus the largest gain of the rear half-space: directions
  // at more than 90 degrees from the forward one (over ground: whose
  // horizontal part points away from the forward one's).
  std::optional<double> front_to_rear_db;
  Direction rear_max_direction;
  std::string back_note;
  std::string rear_note;

  // Over ground: the elevation of the maximum above the horizon, degrees.
  std::optional<double> takeoff_deg;

  // The weighted mean of the linear gain over the grid's cells (for a
  // relative scale: of the power relative to the reference).
  double average_gain = 0;
  double covered_sr = 0;  // the cells' solid angle (for an area)
  Coverage coverage = Coverage::part_of_sphere;
};

// Figures of a grid that grid_problem() accepts.  A front direction that is
// not in the grid leaves both ratios empty with a note.
PatternFigures pattern_figures(const PatternGrid& grid, const FigureOptions& options = {});

// The part of the input power that the average stands for: average x
// covered / 4 pi; meaningful as a power budget (radiated over input power)
// only for the whole sphere or, over ground, the upper half-space.
double radiated_fraction(const PatternFigures& figures);

// Grid indices of the direction (zenith, azimuth) within the angle
// tolerance, azimuth taken round the turn (any azimuth at zenith 0 or 180).
std::optional<std::pair<std::size_t, std::size_t>> find_direction(const PatternGrid& grid,
                                                                  const Direction& direction);

}  // namespace vorelix::figures
