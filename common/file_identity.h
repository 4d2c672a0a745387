// Whether two names reach the same file, however they are spelled.
#pragma once

#include <filesystem>

namespace vorelix::common {

// The name that `name` finally stands for: when it is a symbolic link, the
// link's target (relative targets taken from the link's directory), and so
// on through a chain of links; the name itself otherwise.  The end of the
// chain need not exist: a dangling link gives the name a write through it
// would create.
std::filesystem::path through_links(const std::filesystem::path& name);

// True when `a` and `b` are the same file: for files that exist, the same
// device and inode (so "./RUN.OUT", a symbolic link to it, or "run.out" on a
// file system that ignores letter case all match "RUN.OUT"); otherwise the
// same absolute path once symbolic links (a dangling one included) and "."
// and ".." are resolved, so a link to a deck that does not exist yet is that
// deck.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace vorelix::common
