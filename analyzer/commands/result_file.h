// Creating and closing a result file (currents, patterns, near fields): the
// file is replaced when it exists; a name the system cannot create ends the program through
// FatalFileError, whose message names the file and the system's reason.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "analyzer/dialogues/analyzer_io.h"

namespace vorelix::analyzer {

// The name under which a typed answer is saved: ".OUT" is appended when the
// fourth character from the end is not ".", and always when the answer is
// shorter than four characters ("OUT1" -> "OUT1.OUT", "RUN.DAT" stays,
// "A.B" -> "A.B.OUT", ".AB" -> ".AB.OUT").
std::string result_file_name(std::string_view answer);

// How a command asks for its result file's name and echoes it.
struct ResultFileQuestion {
  std::string_view prompt;
  // The name saved under for a typed answer.
  std::string (*name_of)(std::string_view answer) = result_file_name;
  std::string_view echo_label = "FILENAME (NAME.OUT): ";
  bool blank_line_before_echo = false;
};

// Asks for the file name with the question's prompt (named by its name_of),
// echoes the label and the name to the report channel when the run is
// echoed, and creates the file in binary mode (CR LF line ends are written by
// the caller's TextOut).  Returns the name used.  A name holding a control
// character, or naming the report file, the printer spool or the geometry
// deck (reserved_files.h), is refused with a message and asked again.
std::string ask_and_create_result_file(AnalyzerIo& io, const ResultFileQuestion& question,
                                       std::ofstream& file);

// The same with `prompt` and the defaults of ResultFileQuestion.
std::string ask_and_create_result_file(AnalyzerIo& io, std::string_view prompt,
                                       std::ofstream& file);

// Flushes and closes the file; a failed write ends the program.
void close_result_file(std::ofstream& file, const std::string& name);

// A result file of a command, open from its header to its last line: asked
// for and created by ask_and_create_result_file, written through a checked
// TextOut with CR LF line ends (a failed write ends the program).
class ResultFile {
 public:
  ResultFile(AnalyzerIo& io, const ResultFileQuestion& question);
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  TextOut& out() { return *out_; }
  // close_result_file: the program ends when the last writes fail.
  void close();

 private:
  std::ofstream stream_;
  std::string name_;
  std::unique_ptr<TextOut> out_;
};

}  // namespace vorelix::analyzer
