// The input power the field commands (pattern in V/m, near fields) scale
// by, and the power level a user may set in its place.
#pragma once

#include <string_view>

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// Whether the fields can be scaled by `total_power`: positive, finite and
// at least 1E-30 watts.  If not, shows "TOTAL POWER IS NOT POSITIVE - NO
// <what> COMPUTED" (or "TOTAL POWER BELOW 1E-30 WATTS - NO <what> COMPUTED")
// on the screen and, when the run is echoed, after a blank line in the report.
bool total_power_usable(AnalyzerIo& io, Real total_power, std::string_view what);

// How an accepted new power level is echoed to the report.
struct PowerLevelEcho {
  std::string_view label;  // written before the level
  bool blank_line_first = false;
};

// Asks "CHANGE POWER LEVEL (Y/N) " until the answer is N; each Y asks
// "NEW POWER LEVEL (WATTS)" again until the level is at most 1E30 watts and
// echoes it.  Returns the last level given, or `level` when none was; a
// level not above 0 gives `total_power`.
Real ask_power_level_changes(AnalyzerIo& io, Real level, Real total_power,
                             const PowerLevelEcho& echo);

}  // namespace vorelix::analyzer
