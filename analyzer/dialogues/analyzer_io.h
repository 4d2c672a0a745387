// What every dialogue and command of the analyzer writes to and reads from:
// the console, the report channel and the clock.
#pragma once

#include <string>

#include "common/console.h"
#include "common/platform.h"
#include "common/text_out.h"

namespace vorelix::analyzer {

struct AnalyzerIo {
  common::Console& console;
  common::TextOut& report;  // the report channel; the console's own TextOut for "C"
  char report_choice;       // 'C' console, 'P' printer, 'D' disk
  const common::Clock& clock;
  // The file of the report channel (disk report or printer spool), empty for
  // the screen: result files may not take its name.
  std::string report_file = {};

  // Dialogues echo the answers that define the run when the report is not
  // the console.
  bool echo() const { return report_choice != 'C'; }
};

// Thrown where a command must end the program through the quit sequence
// (the geometry deck's fatal conditions).
struct QuitProgram {};

}  // namespace vorelix::analyzer
