// Whether two names reach the same file, however they are spelled.
#pragma once

#include <filesystem>

namespace vorelix::common {

// True when `a` and `b` are the same file: for files that exist, the same
// device and inode (so "./RUN.OUT", a symbolic link to it, or "run.out" on a
// file system that ignores letter case all match "RUN.OUT"); otherwise the
// same absolute path once "." and ".." are resolved.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace vorelix::common
