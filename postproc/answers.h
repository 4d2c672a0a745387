// Small rules shared by the post-processor's dialogues.
#pragma once

#include <cmath>
#include <string>

namespace vorelix::postproc {

// The first character of an answer ('\0' for an empty answer): the
// post-processor's letter questions look at nothing else.
inline char first_letter(const std::string& answer) { return answer.empty() ? '\0' : answer[0]; }

// A number answer used as a choice or an index: the nearest integer, halves
// away from zero.  Callers check the range first, so the value is small.
inline int nearest_integer(float value) { return static_cast<int>(std::lround(value)); }

// Whether a numeric answer lies in [low, high] (checked before rounding, as a
// typed 0.6 is below 1 and asks again).
inline bool in_range(float value, float low, float high) { return value >= low && value <= high; }

}  // namespace vorelix::postproc
