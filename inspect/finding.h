// One warning of the checks: what was measured, against which limit, and the
// wire (and pulse) it concerns.  Warnings never refuse anything: the antenna
// is solved as it was typed.
#pragma once

#include <string>

namespace vorelix::inspect {

struct Finding {
  std::string check;  // stable name, for scripts ("segment_too_long")
  int wire = 0;       // 0: the finding is not about one wire
  int other_wire = 0;
  int pulse = 0;     // 0: not about one pulse
  double value = 0;  // what was measured, in `unit`
  double limit = 0;  // the limit it passed, in `unit`
  std::string unit;  // "wavelengths", "radii", "m", "ratio", "wires", ...
  std::string text;  // what it probably means, one sentence
};

}  // namespace vorelix::inspect
