/*
 * Builds a FatalFileError message from the action, the file name and errno's text.
 */
#include "common/fatal_error.h"

#include <cerrno>
#include <cstring>

namespace vorelix::common {

FatalFileError file_error(std::string_view action, std::string_view name) {
  // errno is saved before the string is built.
  const int err = errno;
  std::string message = "Cannot ";
  message += action;
  message += " file ";
  message += name;
  message += ": ";
  message += err != 0 ? std::strerror(err) : "unknown error";
  return FatalFileError{message};
}

}  // namespace vorelix::common
