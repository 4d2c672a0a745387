// A goal of the search, as typed after --goal: a figure of the antenna at one
// or more frequencies, a target or a direction, and an optional weight.
//
//   FIGURE TARGET @ MHZ[,MHZ...] [weight W]
//
// FIGURE   r, x (ohms, source 1), z (|Z|, ohms), swr (against --z0), rl
//          (return loss, dB), gain(ZEN,AZ) (dBi in the direction of zenith
//          angle ZEN and azimuth AZ, degrees, a direction of the --pattern
//          grid), gain (dBi in the forward direction: --front, or the
//          maximum), maxgain (dBi), fb (front-to-back, dB), fr (front-to-rear,
//          dB), bwe and bwa (half-power beamwidths in the elevation and the
//          azimuth cut through the maximum, degrees)
// TARGET   <= V, >= V, = V [+- T], max, min
//
// Words are separated by blanks or by the symbols themselves
// ("swr<=1.5@28"); letters may be upper or lower case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/model/model.h"

namespace vorelix::optimize {

enum class Figure { r, x, z, swr, rl, gain, maxgain, fb, fr, bwe, bwa };
enum class Target { at_most, at_least, equal, maximize, minimize };

// The most frequencies one goal may list.
inline constexpr std::size_t kMaxGoalFrequencies = 1000;

struct Goal {
  std::string text;  // as typed, for the report
  Figure figure = Figure::r;
  bool has_direction = false;  // gain(ZEN,AZ); plain gain: the forward direction
  double zenith_deg = 0;
  double azimuth_deg = 0;
  Target target = Target::at_most;
  double value = 0;      // <=, >=, =
  double tolerance = 0;  // = only; 0 when not given
  double weight = 1;
  // As typed and as the analyzer's frequency question reads them.
  std::vector<std::string> frequency_text;
  std::vector<analyzer::Real> mhz;

  bool has_target() const { return target != Target::maximize && target != Target::minimize; }
  bool needs_pattern() const { return figure >= Figure::gain; }
};

// Reads one goal.  Throws OptimizeError (exit status 2) naming the goal, the
// word where it went wrong and what was wanted there.
Goal parse_goal(std::string_view text);

// The figure's name as the goal syntax writes it ("gain(90,0)", "swr").
std::string figure_name(const Goal& goal);
// Its unit for the report: "ohms", "dB", "dBi", "degrees" or "" (SWR).
std::string figure_unit(Figure figure);

}  // namespace vorelix::optimize
