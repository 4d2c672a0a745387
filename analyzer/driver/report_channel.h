// The report channel: the screen, the printer or a disk file, chosen once at
// start-up and closed by the quit sequence.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "common/console.h"
#include "common/text_out.h"

namespace vorelix {

// The printer has no device here: its output is spooled to this file in the
// current directory, form feeds included, for the user to print.
inline constexpr const char* kPrinterSpoolName = "LPT1.PRN";

struct ReportChannel {
  char report_choice = 'C';  // 'C', 'P' or 'D'
  std::string report_name;   // "SCRN:", "LPT1:" or the disk file name
  std::ofstream file;
  std::unique_ptr<TextOut> file_out;
  TextOut* out = nullptr;  // the console's TextOut, or file_out
};

// Asks "OUTPUT TO CONSOLE, PRINTER, OR DISK (C/P/D)" (and the file name for
// D) and sets report_choice and report_name; opens nothing.
void ask_report_channel(Console& console, ReportChannel& channel);

// Asks as ask_report_channel does, opens the channel and clears the screen.
// Throws FatalFileError when the file cannot be created.
void open_report_channel(Console& console, ReportChannel& channel);

// The file name behind a report name: the spool file for "LPT1:".
std::string report_file_path(const std::string& report_name);

// Flushes and closes a file channel; the screen channel is only flushed.
void close_report_channel(ReportChannel& channel);

}  // namespace vorelix
