// The report channel: the screen, the printer or a disk file, chosen once at
// start-up and closed by the quit sequence.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "analyzer/dialogues/reserved_files.h"
#include "common/console.h"
#include "common/signal_safe_file.h"
#include "common/text_out.h"

namespace vorelix::analyzer {
using namespace common;

// Shown when another run holds the printer spool; this run waits for it.
inline constexpr const char* kPrinterBusyMessage =
    "LPT1.PRN IS IN USE BY ANOTHER RUN - WAITING FOR IT TO END";

struct ReportChannel {
  char report_choice = 'C';  // 'C', 'P' or 'D'
  std::string report_name;   // "SCRN:", "LPT1:" or the disk file name
  // Written out when SIGINT or SIGTERM ends the run; the spool is locked
  // while it is open.
  SignalSafeFile file;
  std::ostream file_stream{&file};
  std::unique_ptr<TextOut> file_out;  // checked: a failed write throws
  TextOut* out = nullptr;             // the console's TextOut, or file_out
};

// Asks "OUTPUT TO CONSOLE, PRINTER, OR DISK (C/P/D)" (and the file name for
// D) and sets report_choice and report_name; opens nothing.
void ask_report_channel(Console& console, ReportChannel& channel);

// Asks as ask_report_channel does, opens the channel and clears the screen.
// A disk file is created or emptied; the printer spool is created or appended
// to, and locked until the channel is closed (a run that finds it locked by
// another says so and waits for it).  The report file is written out when
// SIGINT or SIGTERM ends the run.  A disk name naming the printer spool or the geometry deck is
// refused with a message and the channel question comes again.  Throws FatalFileError when the file
// cannot be created.
void open_report_channel(Console& console, ReportChannel& channel);

// The file name behind a report name: the spool file for "LPT1:".
std::string report_file_path(const std::string& report_name);

// The file of an open file channel; empty for the screen.
std::string report_file(const ReportChannel& channel);

// Flushes and closes a file channel; the screen channel is only flushed.
// Throws FatalFileError when the last writes or the close fail.
void close_report_channel(ReportChannel& channel);

// Closes a file channel without testing it, on the way out after another
// failure.
void abandon_report_channel(ReportChannel& channel);

}  // namespace vorelix::analyzer
