// plotdat: draws plot data files of postproc as a PNG or SVG picture.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vorelix::plotdat {

// Runs plotdat on the command-line arguments (without the program name);
// prints the picture's name on `out` when it is written, messages on `err`.
// Returns the exit status: 0 written, 1 a file or gnuplot failure, 2 a wrong
// command line.
int run_plotdat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vorelix::plotdat
