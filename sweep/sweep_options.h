// The command line of sweep:
//   sweep --session FILE (--band START,STOP,STEP | --log START,STOP,POINTS)
//         [--z0 OHMS] [--csv FILE]
//         [--plot FILE.png|FILE.svg] [--pattern ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT]
//         [--front AZ,ZEN] [--touchstone FILE.sNp]
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sweep/band.h"
#include "sweep/pattern_request.h"
#include "sweep/sweep_plot.h"

namespace vorelix::sweep {

inline constexpr const char* kUsage =
    "usage: sweep --session FILE (--band START,STOP,STEP | --log START,STOP,POINTS) [--z0 OHMS] "
    "[--csv FILE] "
    "[--plot FILE.png|FILE.svg] [--pattern ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT] "
    "[--front AZ,ZEN] [--touchstone FILE.sNp]  (sweep --help explains)";

struct SweepOptions {
  bool help = false;
  std::string session;
  std::string band_text;  // of --band or --log
  Band band;
  double z0 = 50;
  std::string csv;   // empty: the table goes to standard output ("-" too)
  std::string plot;  // empty: no picture
  PlotFormat plot_format = PlotFormat::png;
  std::optional<PatternRequest> pattern;  // --pattern, with --front in it
  std::string touchstone;                 // empty: no Touchstone file
  int touchstone_ports = 0;               // N of its ".sNp"; 0 for standard output
};

// What --help prints: every option and what it does.
std::string help_text();

// Reads the arguments (without the program name); every value is checked
// here, the band included.  Throws SweepError with exit status 2: an unknown
// or repeated option, a missing value, no --session, neither or both of
// --band and --log, a bad band,
// z0 not a number above 0, a file name that is empty or holds a control
// character, a plot name not ending in .png or .svg, a bad --pattern grid,
// a bad --front or one without --pattern, a --touchstone name not ending
// in .sNp (or "-" while the table also goes to standard output).  Which
// files the names
// reach is checked later (sweep_program.cpp).
SweepOptions parse_options(const std::vector<std::string>& args);

// Refuses output names that would destroy an input or a file of the
// analyzer, compared as files (another spelling, a link, a dangling link
// included): the geometry deck, the printer spool, the session script, and
// the --csv file as the --touchstone file, and both as the --plot file.
// Throws SweepError with exit status 2.
void check_output_names(const SweepOptions& options);

// Refuses a --touchstone file whose number of ports is not the number of
// the antenna's sources, or an antenna two of whose sources share a pulse
// (they cannot be driven apart).  Throws SweepError with exit status 2.
void check_ports(const SweepOptions& options, const analyzer::Model& model);

}  // namespace vorelix::sweep
