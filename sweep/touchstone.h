// The sources of the antenna as the ports of a Touchstone 1.1 file: the
// S-parameters over the band, from the admittance matrices of the sweep.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "sweep/band.h"
#include "sweep/frequency_sweep.h"

namespace vorelix::sweep {

// The number of ports N a file name announces by its extension ".sNp"
// (case-insensitive, N a whole number from 1 without a leading zero);
// nothing for any other name.
std::optional<int> touchstone_ports(std::string_view name);

// The file: comment lines ("!": the program, the session, the ports, the
// reference impedance), the option line "# MHZ S RI R <z0>", then per
// frequency the real and imaginary parts of S with `z0` (ohms) as the
// reference: one port, "F S11"; two, "F S11 S21 S12 S22" on one line; three
// and more, one row of the matrix after another, each row starting a new
// line and holding at most four pairs to a line (F before the first).  A
// frequency without S-parameters (no currents, a port current not finite,
// I + z0 Y singular) is left out with a comment line saying why.  The table
// must hold the admittances (has_ports).
void write_touchstone(std::ostream& out, const Band& band, const SweepTable& table, double z0,
                      const std::string& session, std::string_view line_end);

}  // namespace vorelix::sweep
