/*
 * Compares a name with the reserved files by file identity through same_file, in list order, and
 * builds the dialogues' refusal from the role of the first match.
 */
#include "common/reserved_files.h"

#include "common/file_identity.h"

namespace vorelix::common {

const ReservedFile* reserved_file_reached(const std::string& name,
                                          std::span<const ReservedFile> reserved) {
  for (const ReservedFile& file : reserved) {
    // The first match is returned, so when two entries reach one file, the earlier entry's role is
    // named.
    if (!file.name.empty() && same_file(name, file.name)) return &file;
  }
  return nullptr;
}

std::string reserved_file_message(const std::string& name, std::span<const ReservedFile> reserved) {
  const ReservedFile* file = reserved_file_reached(name, reserved);
  if (file == nullptr) return {};
  std::string message = name;
  message += " IS ";
  message += file->role;
  message += " - TYPE ANOTHER NAME";
  return message;
}

}  // namespace vorelix::common
