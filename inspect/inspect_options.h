// The command line of inspect:
//   inspect --session FILE [--frequency MHZ] [--currents NAME.OUT]
//           [--picture OUT.png|OUT.svg] [--view AZ,EL] [--json]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorelix::inspect {

inline constexpr int kExitWarned = 3;
inline constexpr int kExitBadCommandLine = 2;

inline constexpr const char* kUsage =
    "usage: inspect --session FILE [--frequency MHZ] [--currents NAME.OUT] "
    "[--picture OUT.png|OUT.svg] [--view AZ,EL] [--json]";

inline constexpr const char* kHelp =
    "usage: inspect --session FILE [--frequency MHZ] [--currents NAME.OUT]\n"
    "               [--picture OUT.png|OUT.svg] [--view AZ,EL] [--json]\n"
    "\n"
    "Checks the antenna of an analyzer session script (read as analyzer reads it,\n"
    "with the geometry deck VORELIX.INP of the current directory) for the common\n"
    "modelling mistakes, and draws it.\n"
    "\n"
    "  --session FILE     the analyzer session script that defines the antenna\n"
    "                     (its answers up to the first menu command are used)\n"
    "  --frequency MHZ    also solve the antenna at MHZ: the input impedance and\n"
    "                     the average gain over the whole sphere (about 1 for a\n"
    "                     lossless antenna in free space, 2 over perfect ground)\n"
    "  --currents NAME.OUT  a currents result file written by analyzer for this\n"
    "                     antenna: the picture colours the wires by its currents\n"
    "                     (rather than by those solved at --frequency); a file\n"
    "                     for another antenna is refused\n"
    "  --picture OUT.png|OUT.svg  draw the wires in 3-D (gnuplot) into OUT\n"
    "  --view AZ,EL       the picture's viewpoint: azimuth and elevation in degrees\n"
    "                     (default: facing the antenna's two longest extents)\n"
    "  --json             the findings as JSON on standard output, for scripts\n"
    "  --help             this text\n"
    "\n"
    "Each warning gives the check, the wire (and pulse) it concerns, the measured\n"
    "value and the limit it passed.  Warnings never refuse anything.\n"
    "Exit status: 0 no check warns, 3 a check warns, 1 a file could not be read\n"
    "or written, 2 a bad command line.";

struct InspectOptions {
  bool help = false;
  bool json = false;
  std::string session;
  std::optional<double> frequency_mhz;
  std::string currents;  // empty: none
  std::string picture;   // empty: no picture
  bool svg = false;      // the picture's format: SVG, else PNG
  std::optional<double> view_azimuth, view_elevation;
};

// Reads the arguments (without the program name).  Throws InspectError with
// exit status 2: an unknown or repeated option, a missing value, no
// --session, a frequency that is not a number above 0, a view that is not two
// numbers, an empty file name or one with a control character, a picture name
// not ending in .png or .svg, a picture sent to standard output (where the
// table goes), and a picture name that reaches the session,
// the currents file, the geometry deck or the printer spool.
InspectOptions parse_options(const std::vector<std::string>& args);

}  // namespace vorelix::inspect
