#include "common/file_names.h"

namespace vorelix::common {

std::string with_default_extension(std::string_view name, std::string_view extension) {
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

}  // namespace vorelix::common
