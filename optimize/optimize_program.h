// The optimize program from its arguments to its exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vorelix::optimize {

// Runs a whole search: the summary goes to standard output (to `err` when
// --out or --log is standard output), messages to `err`, the progress line
// to `err` only when `err_is_terminal`.  Every file goes through the
// output-file layer (common/output_file.h).  Returns 0 when every goal with
// a target is met at the best point, 3 when one is not, 1 when a file
// cannot be read or written, 2 for a bad command line (an option, a
// variable, a goal, a placeholder of the template, an output name).  After
// a command-line error nothing is written.
int run_optimize(const std::vector<std::string>& args, std::ostream& err, bool err_is_terminal);

}  // namespace vorelix::optimize
