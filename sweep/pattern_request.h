// The far-field grid a sweep computes at every frequency (--pattern) and the
// forward direction of its front-to-back figures (--front), read and checked
// on the command line.  The angles are those the analyzer's pattern command
// uses for the same answers: each list starts at its initial angle and adds
// the increment in single precision, one angle after the other.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "analyzer/model/model.h"
#include "figures/pattern_figures.h"

namespace vorelix::sweep {

// The most directions a sweep's grid may hold at each frequency: the whole
// sphere in steps of 1 degree (181 zenith by 361 azimuth angles).
inline constexpr long kMaxPatternDirections = 181L * 361L;

struct PatternRequest {
  // Accumulated as the pattern command accumulates them; zenith angles
  // vary fastest, as in its rows.
  std::vector<analyzer::Real> zenith;
  std::vector<analyzer::Real> azimuth;
  // The same angles as a pattern result file gives them back to a reader
  // (the written text read again), which is how the figures see them.
  std::vector<double> zenith_deg;
  std::vector<double> azimuth_deg;
  std::optional<figures::Direction> front;  // none: the direction of the maximum
  // Whether the table keeps each frequency's grid of gains besides its
  // figures (for the gain in a given direction).
  bool keep_grids = false;
};

// ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT.  The analyzer's own entry rules
// hold: angles are read as its keyboard reads a number and lie from -360 to
// 360 degrees, a count is a whole number from 0 to 32767 and 0 means 1.
// Refused besides (SweepError, exit status 2): more than
// kMaxPatternDirections directions, and a grid the pattern figures cannot
// judge (a single direction, a zenith angle outside 0 to 180, an angle that
// comes round twice, azimuths spanning more than a turn).
PatternRequest parse_pattern_request(std::string_view text);

// AZ,ZEN in degrees, the zenith angle from 0 to 180; it must be a direction
// of the request's grid.  Throws SweepError (exit status 2).
figures::Direction parse_front(std::string_view text, const PatternRequest& request);

}  // namespace vorelix::sweep
