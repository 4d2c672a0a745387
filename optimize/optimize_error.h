// Input the optimizer cannot use (a command-line value, the template, an
// output file): thrown where it is found, with a message naming the value and
// the reason; the program's top level prints it and exits with `exit_status`.
#pragma once

#include <string>

#include "common/exit_status.h"

namespace vorelix::optimize {

// A bad command line: an option, a variable, a goal, the template's
// placeholders, an output name refused.
inline constexpr int kExitBadCommandLine = 2;
// The search ended without meeting every goal that has a target.
inline constexpr int kExitGoalsNotMet = 3;

struct OptimizeError {
  std::string message;
  int exit_status = common::kExitFailure;
};

inline OptimizeError command_line_error(std::string message) {
  return OptimizeError{std::move(message), kExitBadCommandLine};
}

}  // namespace vorelix::optimize
