// The inspect program: reads the command line and the session, runs the
// checks, writes the table or the JSON to standard output, solves at
// --frequency and draws --picture.  Returns the exit status: 0 no warning,
// 3 a warning, 1 a file error, 2 a bad command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vorelix::inspect {

int run_inspect(const std::vector<std::string>& args, std::ostream& err);

}  // namespace vorelix::inspect
