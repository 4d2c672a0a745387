/*
 * Guards the field commands against an input power they cannot scale by, and runs the dialogue
 * that changes the power level, echoing each accepted level to the report when the run is echoed.
 */
#include "analyzer/commands/power_level.h"

#include <cmath>
#include <string>

#include "analyzer/dialogues/entry_ranges.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// Only the upper bound is checked; zero or negative levels pass here and ask_power_level_changes
// turns them into total_power.
Real ask_new_power_level(Console& console) {
  for (;;) {
    const Real level = ask_real(console, "NEW POWER LEVEL (WATTS)  ");
    if (level <= kMaxPowerLevel) return level;
    console.out().text(kPowerLevelRangeMessage).end_line();
  }
}

}  // namespace

bool total_power_usable(AnalyzerIo& io, Real total_power, std::string_view what) {
  // Without a positive input power there is nothing to scale by.
  if (total_power > 0 && std::isfinite(total_power) && total_power >= kMinTotalPower) return true;
  // Tells a positive, finite power below kMinTotalPower apart from one that is zero, negative, NaN
  // or infinite; all of these fall under "NOT POSITIVE".
  const std::string message = std::string(total_power > 0 && std::isfinite(total_power)
                                              ? "TOTAL POWER BELOW 1E-30 WATTS - NO "
                                              : "TOTAL POWER IS NOT POSITIVE - NO ") +
                              std::string(what) + " COMPUTED";
  io.console.out().end_line().text(message).end_line();
  if (io.echo()) {
    io.report.text(" ").end_line();
    io.report.text(message).end_line();
  }
  return false;
}

Real ask_power_level_changes(AnalyzerIo& io, Real level, Real total_power,
                             const PowerLevelEcho& echo) {
  while (ask_yes_no(io.console, "CHANGE POWER LEVEL (Y/N) ")) {
    level = ask_new_power_level(io.console);
    if (io.echo()) {
      if (echo.blank_line_first) io.report.text(" ").end_line();
      io.report.text(echo.label).number(level).end_line();
    }
  }
  // Only the last level answered counts; e.g. answers of 5 and then 0 give total_power.
  return level <= 0 ? total_power : level;
}

}  // namespace vorelix::analyzer
