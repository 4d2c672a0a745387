/*
 * Asks for, creates, writes and closes result files. ResultFile holds the stream, the name and a
 * TextOut together, so a command writes its header and rows through out() and ends with close().
 */
#include "analyzer/commands/result_file.h"

#include <cerrno>

#include "analyzer/dialogues/reserved_files.h"
#include "common/fatal_error.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

std::string result_file_name(std::string_view answer) {
  std::string name(answer);
  if (answer.size() < 4 || answer[answer.size() - 4] != '.') name += ".OUT";
  return name;
}

std::string ask_and_create_result_file(AnalyzerIo& io, const ResultFileQuestion& question,
                                       std::ofstream& file) {
  // A reserved name loops back to the question; a name that cannot be created does not loop, but
  // throws once it has been echoed.
  for (;;) {
    const std::string name = question.name_of(ask_file_name(io.console, question.prompt));
    const std::string refused =
        open_unless_reserved(file, name, std::ios::binary | std::ios::trunc, io.report_file);
    if (!refused.empty()) {
      io.console.out().text(refused).end_line();
      continue;
    }
    // The reason is taken before the echo, whose writes reset errno.
    const bool created = static_cast<bool>(file);
    const FatalFileError failure = created ? FatalFileError{} : file_error("create", name);
    // The echo keeps its place before the file's first line is written.
    if (io.echo()) {
      if (question.blank_line_before_echo) io.report.text(" ").end_line();
      io.report.text(question.echo_label).text(name).end_line();
    }
    if (!created) throw failure;
    return name;
  }
}

std::string ask_and_create_result_file(AnalyzerIo& io, std::string_view prompt,
                                       std::ofstream& file) {
  return ask_and_create_result_file(io, ResultFileQuestion{prompt}, file);
}

// Members are built in declaration order: stream_ is opened while name_ is built, and only then is
// out_ made on both.
ResultFile::ResultFile(AnalyzerIo& io, const ResultFileQuestion& question)
    : name_(ask_and_create_result_file(io, question, stream_)),
      out_(std::make_unique<TextOut>(stream_, "\r\n", name_)) {}

void ResultFile::close() {
  // Flushes the TextOut first so its buffered text reaches the stream before the stream's own
  // flush and check.
  out_->flush();
  close_result_file(stream_, name_);
}

void close_result_file(std::ofstream& file, const std::string& name) {
  // errno is cleared so that the reason file_error reports comes from these calls.
  errno = 0;
  file.flush();
  if (!file) throw file_error("write", name);
  file.close();
  if (file.fail()) throw file_error("write", name);
}

}  // namespace vorelix::analyzer
