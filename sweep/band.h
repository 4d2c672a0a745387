// The band of a sweep: START,STOP,STEP in MHz turned into the list of
// frequencies, each as the text written in the table and the single-precision
// value the model is set to (the value the frequency question of the
// analyzer would store for the same text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analyzer/model/model.h"

namespace vorelix::sweep {

inline constexpr long kMaxFrequencies = 100000;

struct Band {
  std::vector<std::string> text;    // "%.10g" of START + i * STEP
  std::vector<analyzer::Real> mhz;  // the text read as the keyboard reads a number
};

// Frequency i is START + i * STEP for i = 0, 1, ... while it does not pass
// STOP (a relative slack of 1e-9 steps keeps STOP itself in the band when
// the division is inexact).  Throws SweepError for: a text that is not three
// finite numbers, START not above 0, STOP below START, STEP not above 0, more
// than kMaxFrequencies frequencies, a frequency not finite in single
// precision, one whose wavelength (299.8 / MHz) is not, one above the
// analyzer's limit of 1E9 MHz, and a step so small that two frequencies
// print or compute alike.  The errors are command-line errors (exit status 2).
Band parse_band(std::string_view text);

// The comma-separated fields of an option's value, empty ones kept
// ("1,,2" gives "1", "", "2").
std::vector<std::string> split_fields(std::string_view text);

// --log START,STOP,POINTS: POINTS frequencies from START to STOP (both
// included) in equal ratios, START x (STOP / START)^(i / (POINTS - 1)),
// written and read as parse_band's.  Throws SweepError (exit status 2) for a
// text that is not two finite numbers and a whole number, START not above 0,
// STOP below START or above 1E9 MHz, fewer than 1 or more than
// kMaxFrequencies points, one point between two different frequencies, and
// points so close that two would print or compute alike.
Band parse_log_band(std::string_view text);

}  // namespace vorelix::sweep
