// A file the program must open, create or write failed: the program cannot
// go on.  Thrown from the code that met the failure; each program's top level
// flushes and closes its other files, prints `message` and ends.
#pragma once

#include <string>
#include <string_view>

namespace vorelix::common {

struct FatalFileError {
  std::string message;
};

// "Cannot <action> file NAME: <system reason>", the reason taken from errno.
FatalFileError file_error(std::string_view action, std::string_view name);

}  // namespace vorelix::common
