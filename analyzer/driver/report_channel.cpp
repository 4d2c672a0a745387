/*
 * Asks where the report goes, opens the file behind that choice, and later closes it. The printer
 * name maps to the spool file. The console needs no file, and its TextOut is used directly, while
 * a file channel gets its own TextOut with CRLF line ends. open_report_channel must run before
 * anything writes through channel.out, and either close_report_channel or abandon_report_channel
 * ends the channel.
 */
#include "analyzer/driver/report_channel.h"

#include <cerrno>

#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

std::string report_file_path(const std::string& report_name) {
  return report_name == "LPT1:" ? std::string(kPrinterSpoolName) : report_name;
}

std::string report_file(const ReportChannel& channel) {
  return channel.report_choice == 'C' ? std::string() : report_file_path(channel.report_name);
}

void ask_report_channel(Console& console, ReportChannel& channel) {
  const char answer = ask_one_of(console, "OUTPUT TO CONSOLE, PRINTER, OR DISK (C/P/D)", "CPD");
  if (answer == 'C') {
    channel.report_name = "SCRN:";
  } else if (answer == 'P') {
    channel.report_name = "LPT1:";
  } else {
    channel.report_name =
        with_default_extension(ask_file_name(console, "FILENAME (NAME.OUT)"), ".OUT");
  }
  channel.report_choice = answer;
}

void open_report_channel(Console& console, ReportChannel& channel) {
  for (;;) {
    ask_report_channel(console, channel);
    if (channel.report_choice == 'C') break;

    const std::string path = report_file_path(channel.report_name);
    if (channel.report_choice == 'D') {
      // A disk name is checked with no report file open yet, so only the spool and the deck are
      // reserved; a refusal brings back the channel question.
      const std::string refused =
          open_unless_reserved(channel.file, path, std::ios::binary | std::ios::trunc, {});
      if (!refused.empty()) {
        console.out().text(refused).end_line();
        continue;
      }
    } else {
      // A printer keeps what it printed: the spool grows run after run, each
      // report ended by the quit form feed, while a disk report starts afresh.
      errno = 0;
      channel.file.open(path, std::ios::binary | std::ios::app);
      // One run's report at a time: two runs printing at once would tear
      // each other's lines.
      if (channel.file.is_open() && !channel.file.lock([&] {
            console.out().text(kPrinterBusyMessage).end_line();
            console.out().flush();
          })) {
        // The error is made before the close, so the close cannot change errno before it is read.
        const FatalFileError error = file_error("lock", path);
        channel.file.close();
        throw error;
      }
    }
    // A disk file or spool that would not open ends the run as a file error.
    if (!channel.file.is_open()) throw file_error("create report", path);
    break;
  }
  if (channel.report_choice == 'C') {
    channel.out = &console.out();
  } else {
    channel.file.flush_on_termination_signals();
    channel.file_out = std::make_unique<TextOut>(channel.file_stream, "\r\n", report_file(channel));
    channel.out = channel.file_out.get();
  }
  console.clear_screen();
}

void close_report_channel(ReportChannel& channel) {
  if (channel.out) channel.out->flush();
  if (channel.file.is_open()) {
    errno = 0;
    // A false close means the last writes or the close itself failed.
    if (!channel.file.close()) throw file_error("write", report_file(channel));
  }
}

void abandon_report_channel(ReportChannel& channel) { channel.file.close(); }

}  // namespace vorelix::analyzer
