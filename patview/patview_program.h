// The whole of patview: the command line, the pattern file, the figures on
// standard output and the pictures.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vorelix::patview {

// Returns the exit status: 0 done, 1 the file cannot be read or used or an
// output cannot be written, 2 a bad command line.
int run_patview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vorelix::patview
