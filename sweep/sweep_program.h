// The sweep program from its arguments to its exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vorelix::sweep {

// Runs a whole sweep: the table goes to `out` (or the --csv file), the
// summary and every message to `err`, progress to `err` only when
// `err_is_terminal`.  Returns 0 on success, 1 on any error, after which no
// output file exists and nothing has been written to `out`.
int run_sweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool err_is_terminal);

}  // namespace vorelix::sweep
