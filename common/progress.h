// Time services of long computations: the progress line rewritten in place on
// the screen, and the elapsed time of a phase as text for the report.
// Times of day are "hh:mm:ss" texts as the clock gives them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text_out.h"

namespace vorelix::common {

// A duration as "m:ss" or "h:mm:ss": 5 s -> "0:05", 754 s -> "12:34",
// 3723 s -> "1:02:03".
std::string duration_text(int hours, int minutes, int seconds);

// The time from `start` to `now` (both "hh:mm:ss"), corrected across one
// midnight, as duration text.
std::string elapsed_text(std::string_view start, std::string_view now);

// Rewrites the progress line from column 1 without ending it: the phase
// name, the percentage done in free format, "% COMPLETE - APPROX TIME
// REMAINING ", the estimate and three blanks.  Durations are whole seconds in
// 16 bits: an estimate beyond 32767 s is shown as 32767 s (9:06:07), so a
// long early estimate never stops the computation.
void show_progress(TextOut& screen, std::string_view phase_name, std::string_view phase_start,
                   float fraction_done, std::string_view now);

}  // namespace vorelix::common
