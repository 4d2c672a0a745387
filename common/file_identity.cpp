#include "common/file_identity.h"

#include <system_error>

namespace vorelix::common {

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  const std::filesystem::path full_a = std::filesystem::absolute(a, ec).lexically_normal();
  if (ec) return false;
  const std::filesystem::path full_b = std::filesystem::absolute(b, ec).lexically_normal();
  if (ec) return false;
  return full_a == full_b;
}

}  // namespace vorelix::common
