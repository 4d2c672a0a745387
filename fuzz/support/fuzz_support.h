// What every fuzz harness shares: a private scratch directory that each
// execution works in, the split of a fuzz input into a file and an answer
// stream, a console whose keyboard is that answer stream (bounded, and
// ended early where an answer would ask for more work than one execution
// may take), and the property checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/platform.h"

namespace vorelix::fuzz {

// The harnesses drive the programs through the shared layer's console.

// Changes into this process's scratch directory (created under the system's
// temporary directory at the first call, removed at exit) and empties it, so
// that every execution starts from the same state and nothing a dialogue
// writes lands outside it.  The destructor changes back, so that libFuzzer
// writes its corpus and artifacts where it was started.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};

// The names of the regular files in the current directory.
std::vector<std::string> files_here();

// A command line from a fuzz input: arguments separated by NUL bytes (so that
// an argument may hold a line end or any other byte), at most `most` of
// them; "/" becomes "_" so that every name stays in the scratch directory.
std::vector<std::string> arguments_from(std::string_view input, std::size_t most);
std::string read_whole_file(const std::string& name);
void write_whole_file(const std::string& name, std::string_view contents);

// A fuzz input of a harness that needs a file and answers: the bytes before
// the first line that is exactly "=====" are the file, the rest the answers.
// Without such a line the whole input is the file and there are no answers.
struct FileAndAnswers {
  std::string_view file;
  std::string_view answers;
};
FileAndAnswers split_file_and_answers(std::string_view input);

// Makes text harmless for the INF/NAN check when it may be echoed: the
// letters of "INF" and "NAN" (any case) are changed, so that those words on
// a screen or in a file can only come from the number formatter.  No reader
// of this system accepts them as numbers, so nothing is lost.
std::string defuse_inf_nan(std::string_view text);

// Decides, before an answer is handed to the program, whether it stays
// within the work bound of one execution.  `prompt` is the question the
// program is asking: the screen text of its line written since the previous
// answer (the console does not echo answers, so without that bound the
// questions of one screen line would run together).
using AnswerFilter = std::function<bool(std::string_view prompt, std::string_view answer)>;

// The keyboard of a fuzzed dialogue: the answer lines of the input (at most
// `max_lines`, each cut to `max_line_length` characters, "/" replaced by "_"
// so that every file name stays in the scratch directory, INF/NAN defused).
// The input ends after the last line, or at the first answer the filter
// refuses.  The screen is kept in memory so that the filter sees the prompt.
class ScriptedConsole {
 public:
  ScriptedConsole(std::string_view answers, std::size_t max_lines, std::size_t max_line_length,
                  AnswerFilter filter = {});
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  std::istream& in() { return in_; }
  std::ostream& out() { return out_; }
  // Keyboard input that is not a terminal, a screen that is not one either,
  // and no echo of the answers (so the screen shows only the programs' text).
  static vorelix::common::ConsoleMode mode();
  const std::string& screen() const { return screen_.text; }
  // Every prompt asked and the answer given to it (without a final carriage
  // return, as the console takes it), in order.
  const std::vector<std::pair<std::string, std::string>>& exchanges() const { return exchanges_; }

 private:
  struct ScreenBuffer : std::streambuf {
    std::string text;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
  };
  struct AnswerBuffer : std::streambuf {
    ScriptedConsole* owner = nullptr;
    std::string current;
    int_type underflow() override;
  };
  bool next_line(std::string& line);

  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool ended_ = false;
  std::size_t screen_at_last_answer_ = 0;
  AnswerFilter filter_;
  ScreenBuffer screen_;
  AnswerBuffer answers_;
  std::istream in_;
  std::ostream out_;
  std::vector<std::pair<std::string, std::string>> exchanges_;
};

// A clock that always reads the same, so that executions are reproducible.
class FixedClock final : public vorelix::common::Clock {
 public:
  std::string time_of_day() const override { return "12:00:00"; }
  std::string date() const override { return "01-01-2000"; }
};

// True when `text` holds the word INF or NAN (any case, not part of a longer
// word), as the number formatter writes a value that is not finite.
bool has_inf_or_nan(std::string_view text);

// The answer without the blanks and tabs around it, as the questions take text.
std::string_view trimmed(std::string_view text);

// The number of an answer's last comma-separated item, when it is one.
bool last_item_number(std::string_view answer, float& value);

// Prints what property failed, with the text that shows it, and aborts, so
// that libFuzzer keeps the input as a crash.
[[noreturn]] void property_failed(std::string_view property, std::string_view evidence);

// Checks the screen text and every text file in the scratch directory (all
// but `binary_files`) for INF and NAN.
void check_no_inf_nan(std::string_view screen, const std::vector<std::string>& binary_files);

}  // namespace vorelix::fuzz
