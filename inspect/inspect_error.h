// What inspect cannot use (a command-line value, the session, a file): the
// message names the value and the reason; the top level prints it and exits
// with `exit_status`.
#pragma once

#include <string>

#include "common/exit_status.h"

namespace vorelix::inspect {

struct InspectError {
  std::string message;
  int exit_status = common::kExitFailure;
};

}  // namespace vorelix::inspect
