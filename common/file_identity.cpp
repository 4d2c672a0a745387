#include "common/file_identity.h"

#include <system_error>

namespace vorelix::common {

namespace fs = std::filesystem;

namespace {

// The system's own bound on a chain of links (ELOOP).
constexpr int kMaxLinks = 40;

fs::path full_name(const fs::path& name) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(name, ec);
  if (ec) return {};
  // The directories that exist are resolved through their links; the rest
  // of the name is only normalized.
  const fs::path full = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : full;
}

}  // namespace

fs::path through_links(const fs::path& name) {
  fs::path current = name;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) return current;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path full_a = full_name(through_links(a));
  const fs::path full_b = full_name(through_links(b));
  return !full_a.empty() && full_a == full_b;
}

}  // namespace vorelix::common
