/*
 * Small checks and rewrites of typed file names before they are used or shown in messages.
 */
#include "common/file_names.h"

#include <cstdio>

namespace vorelix::common {

std::string with_default_extension(std::string_view name, std::string_view extension) {
  // "AB" is shorter than four and gets the extension; ".AB" starts with "." and keeps its name as
  // typed.
  const bool has_point =
      name.size() >= 4 ? name[name.size() - 4] == '.' : (!name.empty() && name[0] == '.');
  std::string result(name);
  if (!has_point) result += extension;
  return result;
}

bool has_control_character(std::string_view name) {
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) return true;
  }
  return false;
}

std::string shown_text(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // A tab becomes \x09; backslashes are escaped too, so a typed "\x41" cannot pass for an
    // escape.
    if (code < 32 || code == 127 || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace vorelix::common
