// The command line of patview:
//   patview FILE.OUT [--figures] [--json] [--picture OUT.png|OUT.svg]
//                    [--cuts OUT.png|OUT.svg] [--floor DB] [--front AZ,ZEN]
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/pattern_figures.h"

namespace vorelix::patview {

inline constexpr const char* kUsage =
    "usage: patview FILE.OUT [--figures] [--json] [--picture OUT.png|OUT.svg] "
    "[--cuts OUT.png|OUT.svg] [--floor DB] [--front AZ,ZEN]  (patview --help explains)";

struct PatviewOptions {
  bool help = false;
  std::string pattern_file;
  bool json = false;     // the figures as JSON instead of the table
  std::string picture;   // the 3-D pattern; empty: none
  std::string cuts;      // the two polar cuts; empty: none
  double floor_db = 30;  // the picture's centre: this far below the maximum
  std::optional<figures::Direction> front;
};

// A command line patview cannot run: the message names the argument and the
// reason; the program prints it with the usage line and ends with status 2.
struct UsageError {
  std::string message;
};

// Reads the arguments (without the program name).  Throws UsageError for an
// unknown or repeated option, a missing value, no file or two files, a
// floor that is not a number above 0, a front direction that is not two
// numbers with the zenith angle in 0 to 180, a picture name not ending in
// .png or .svg, or --figures together with --json.
PatviewOptions parse_options(const std::vector<std::string>& args);

// What --help prints: every option and what it does.
std::string help_text();

}  // namespace vorelix::patview
