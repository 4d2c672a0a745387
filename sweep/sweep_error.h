// Input the sweep cannot use (a command-line value, the session, an output
// file): thrown where it is found, with a message naming the value and the
// reason; the program's top level prints it and exits with status 1.
#pragma once

#include <string>

namespace vorelix::sweep {

struct SweepError {
  std::string message;
};

}  // namespace vorelix::sweep
