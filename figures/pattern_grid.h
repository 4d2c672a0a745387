// A radiation pattern sampled on a grid of directions: every zenith angle at
// every azimuth angle, with one gain per direction.  This is the input of the
// pattern figures; a program fills it from a pattern result file or from the
// far-field rows it computed itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vorelix::figures {

// What the gains are measured against.
enum class GainScale {
  dbi,       // decibels over the isotropic radiator
  relative,  // decibels relative to some reference (a field strength's maximum, say)
};

struct PatternGrid {
  // Zenith angles theta (0 up the z axis, 90 the horizon, 180 down) and
  // azimuth angles phi (from the x axis towards the y axis), in degrees, in
  // the order of the samples.  Each list holds distinct values.
  std::vector<double> zenith_deg;
  std::vector<double> azimuth_deg;
  // gain_db[a * zenith_deg.size() + z] is the gain in the direction
  // (zenith_deg[z], azimuth_deg[a]): all zenith angles of the first azimuth,
  // then those of the next, as the analyzer writes its directions.  A gain of
  // -999 dB or below stands for no radiation at all.
  std::vector<double> gain_db;
  GainScale scale = GainScale::dbi;

  std::size_t zenith_count() const { return zenith_deg.size(); }
  std::size_t azimuth_count() const { return azimuth_deg.size(); }
  double gain(std::size_t z, std::size_t a) const { return gain_db[a * zenith_deg.size() + z]; }
};

// The largest gain a grid may hold, dB.
inline constexpr double kMaxGainDb = 300;

// Why a grid cannot give figures, or nothing when it can: fewer than two
// directions, a gain count that is not one per direction, a gain above
// kMaxGainDb, a repeated angle,
// a zenith angle outside 0 to 180 degrees, azimuth angles spanning more than
// a full turn, or a value that is not finite.
std::optional<std::string> grid_problem(const PatternGrid& grid);

// Whether every zenith angle of the grid lies in the upper half-space
// (at most 90 degrees): the grids of antennas over ground.
bool upper_half_only(const PatternGrid& grid);

// The gain in linear measure (power ratio); 0 for -999 dB and below.
double linear_gain(double gain_db);

}  // namespace vorelix::figures
