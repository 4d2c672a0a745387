// A pattern result file as patview uses it: its header, its grid of
// directions and the gains of the total and of the two components, read
// with the result-file reader every program shares.
#pragma once

#include <iosfwd>
#include <string>

#include "figures/pattern_grid.h"

namespace vorelix::patview {

// The most directions patview reads: a 0.1 degree grid of the whole sphere
// is 6.5 million; beyond that a file is more likely a mistake than a pattern.
inline constexpr int kMaxPatternDirections = 10'000'000;

struct Component {
  const char* name;  // "total", "theta", "phi"
  figures::PatternGrid grid;
  // Kind V: the largest field of this component, V/m (the grid's gains are
  // decibels relative to the largest total field).
  double max_field = 0;
};

struct PatternFile {
  std::string name;
  char kind = 'D';            // 'D' gains in dBi, 'V' field strength
  float power = 0;            // the header's power, watts
  float radial_distance = 0;  // kind V, metres
  Component total{"total", {}, 0};
  Component theta{"theta", {}, 0};
  Component phi{"phi", {}, 0};
};

// Reads and checks the file.  Throws common::FatalFileError: the file
// cannot be opened or is a directory; it is a currents or near-field file
// ("NAME is a currents file, not a pattern file") or no result file; its
// count is refused, it ends too early or holds a field that is not a
// number (the shared reader's messages); its directions do not form a grid
// of zenith and azimuth angles; or the grid gives no figures (one
// direction, a repeated angle, a zenith angle outside 0 to 180).
PatternFile read_pattern_file(const std::string& name);

// The same from an open stream; `name` names the file in messages.
PatternFile read_pattern(std::istream& in, const std::string& name);

}  // namespace vorelix::patview
