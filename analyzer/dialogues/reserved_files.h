// Files that the analyzer's own output must never replace: the open report
// file (a disk report, or the printer spool), the printer spool and the
// geometry deck.  A result file or a disk report given one of their names,
// by any spelling, is refused and its name asked again.
#pragma once

#include <fstream>
#include <string>

#include "common/reserved_files.h"
#include "common/signal_safe_file.h"

namespace vorelix::analyzer {

// The printer's spool file (common/reserved_files.h); each run appends to it.
inline constexpr const char* kPrinterSpoolName = common::kPrinterSpoolFile;

// Why `name` may not be written, as the line the user is shown (for example
// "RUN.OUT IS THE OPEN REPORT FILE - TYPE ANOTHER NAME"), or an empty text
// when it may.  `report_file` is the file of the report channel, empty when
// the report goes to the screen.
std::string reserved_file_message(const std::string& name, const std::string& report_file);

// Opens `file` on `name` with `mode` unless `name` is reserved.  Returns the
// refusal message, with `file` left closed; a file this call created and only
// then found to be reserved (a new spelling of a file that did not exist
// before, on a file system that ignores letter case) is removed again.
// Returns an empty text otherwise; whether the open succeeded the caller
// tests on `file`, with errno set by the open.
std::string open_unless_reserved(std::ofstream& file, const std::string& name,
                                 std::ios::openmode mode, const std::string& report_file);
std::string open_unless_reserved(common::SignalSafeFile& file, const std::string& name,
                                 std::ios::openmode mode, const std::string& report_file);

}  // namespace vorelix::analyzer
