// Input the sweep cannot use (a command-line value, the session, an output
// file): thrown where it is found, with a message naming the value and the
// reason; the program's top level prints it and exits with `exit_status`.
#pragma once

#include <string>

#include "common/exit_status.h"

namespace vorelix::sweep {

// A bad command line (an option, the band, an output name refused).
inline constexpr int kExitBadCommandLine = 2;

struct SweepError {
  std::string message;
  int exit_status = common::kExitFailure;
};

// A refused command-line value: exit status 2.
inline SweepError command_line_error(std::string message) {
  return SweepError{std::move(message), kExitBadCommandLine};
}

}  // namespace vorelix::sweep
