// The sweep program from its arguments to its exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vorelix::sweep {

// Runs a whole sweep: the table goes to standard output (or the --csv
// file), the summary and every message to `err`, progress to `err` only
// when `err_is_terminal`.  Every output goes through the output-file layer
// (common/output_file.h).  Returns 0 on success; 1 when a file cannot be
// read or written (standard output included: "sweep: cannot write standard
// output: REASON"); 2 for a bad command line (an option, the band, an
// output name that is empty, holds a control character or reaches the
// geometry deck, the printer spool, the session script or the other
// output).  After a command-line error nothing is written; a file left
// incomplete is never renamed over an existing one.  When the picture
// fails after the table was written, the message says where the table went.
int run_sweep(const std::vector<std::string>& args, std::ostream& err, bool err_is_terminal);

}  // namespace vorelix::sweep
