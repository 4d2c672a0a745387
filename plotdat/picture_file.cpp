/*
 * Writes the bytes to `name` + ".vxtmp" and renames that over `name`, so a failure leaves any old
 * file untouched. The temporary is removed when writing or renaming fails.
 */
#include "plotdat/picture_file.h"

#include <cstdio>
#include <fstream>

#include "common/fatal_error.h"

namespace vorelix::plotdat {

void save_picture(const std::string& name, const std::string& bytes) {
  const std::string temporary = name + ".vxtmp";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  if (!file) throw common::file_error("create", name);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes, so the check after it also catches a failure in the final write.
  file.close();
  if (!file) {
    std::remove(temporary.c_str());
    throw common::file_error("write", name);
  }
  if (std::rename(temporary.c_str(), name.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw common::file_error("write", name);
  }
}

}  // namespace vorelix::plotdat
