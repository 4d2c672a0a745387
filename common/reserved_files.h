// Files that no output of the system may replace: the geometry deck, the
// printer spool, and whatever the running program has open (its report, the
// file it reads).  A name is compared with them as a file, however it is
// spelled (see file_identity.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vorelix::common {

// The deck the analyzer reads at start-up and the converter writes.
inline constexpr const char* kGeometryDeckFile = "VORELIX.INP";
// The printer has no device here: the analyzer spools its output to this
// file in the current directory, form feeds included, for the user to print.
inline constexpr const char* kPrinterSpoolFile = "LPT1.PRN";

struct ReservedFile {
  std::string name;
  // What the file is, in the words of the refusal: "THE GEOMETRY DECK".
  std::string_view role;
};

// The deck and the spool, with the analyzer's words for them.
inline ReservedFile geometry_deck_reserved() { return {kGeometryDeckFile, "THE GEOMETRY DECK"}; }
inline ReservedFile printer_spool_reserved() {
  return {kPrinterSpoolFile, "THE PRINTER SPOOL FILE"};
}

// The first of `reserved` that `name` reaches, or nullptr.  Entries with an
// empty name are skipped.
const ReservedFile* reserved_file_reached(const std::string& name,
                                          std::span<const ReservedFile> reserved);

// The dialogues' refusal of a reserved name, "RUN.OUT IS THE OPEN REPORT FILE
// - TYPE ANOTHER NAME", or an empty text when `name` reaches none of them.
std::string reserved_file_message(const std::string& name, std::span<const ReservedFile> reserved);

}  // namespace vorelix::common
