// The current distribution of each wire as rows: one per pulse, and one for
// the current at each wire end that has its own row.  The currents report
// and the currents result file are both written from these rows, so the file
// repeats the report's numbers exactly.
#pragma once

#include <array>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

struct EndCurrent {
  char label = 'E';  // 'E' free end, 'J' junction or end carried by a pulse
  Real re = 0;
  Real im = 0;
};

// The current at end e (1 or 2) of wire w, in the wire's own direction (end
// one to end two).  p is the wire's first (e = 1) or last (e = 2) pulse, 0
// for none; c is that end's connection code as the wire block reads it.  At a
// junction the current follows from Kirchhoff's law over every wire whose
// pulse straddles the junction.
EndCurrent end_current(const Model& model, const Solution& solution, int w, int e, int p, int c);

struct CurrentRow {
  char label = 'P';  // 'P' pulse row (number in `pulse`), 'E' or 'J' end row
  int pulse = 0;
  Real re = 0;
  Real im = 0;
  Real magnitude = 0;  // amperes
  Real phase = 0;      // degrees
};

// At most one end-one row, one row per pulse, one end-two row.
struct WireRows {
  std::array<CurrentRow, kMaxPulses + 2> rows{};
  int count = 0;
};

WireRows current_rows(const Model& model, const Constants& constants, const Solution& solution,
                      int wire);

}  // namespace vorelix::analyzer
