/*
 * Every read flushes the pending output first, so a prompt is visible before the program waits.
 * Once a read meets the end of input or an overlong line, input_ended_ makes every later read
 * return false without touching the stream again. After a line is read, either echoing it or
 * noting the typed Enter leaves the output's column tracking at column 1.
 */
#include "common/console.h"

#include <iostream>
#include <istream>
#include <ostream>

#include "common/platform.h"
#include "common/text_lines.h"

namespace vorelix::common {

Console::Console(std::istream& in, std::ostream& out, ConsoleMode mode)
    : in_(in), out_(out, "\n"), mode_(mode) {}

ConsoleMode Console::standard_mode() {
  ConsoleMode mode;
  mode.terminal_in = stdin_is_terminal();
  mode.terminal_out = stdout_is_terminal();
  // A piped or redirected input is echoed, since no terminal shows what was typed.
  mode.echo_input = !mode.terminal_in;
  return mode;
}

bool Console::read_line(std::string& line) {
  out_.flush();
  const LineRead read = input_ended_ ? LineRead::end : read_text_line(in_, line, kMaxInputLine);
  if (read != LineRead::line) {
    line.clear();
    input_ended_ = true;
    // The prompt stays unanswered; end its line so later output starts clean.
    if (out_.column() != 1) out_.end_line();
    if (read == LineRead::too_long) {
      out_.text("INPUT LINE LONGER THAN").integer(static_cast<int>(kMaxInputLine));
      out_.text("CHARACTERS - TAKEN AS THE END OF INPUT").end_line();
    }
    return false;
  }
  if (mode_.echo_input) {
    out_.text(line).end_line();
  } else {
    out_.line_ended_outside();  // the typed Enter ended the screen line
  }
  return true;
}

bool Console::read_key() {
  out_.flush();
  if (input_ended_) return false;
  // A raw single-key read is used only for a terminal std::cin; any other stream consumes one
  // character.
  const bool key = mode_.terminal_in && &in_ == &std::cin
                       ? read_terminal_key()
                       : in_.get() != std::char_traits<char>::eof();
  if (!key) input_ended_ = true;
  return key;
}

void Console::clear_screen() {
  if (!mode_.terminal_out) return;
  // ANSI clear-screen and cursor-home; the cursor ends at column 1, which out_ is then told.
  out_.stream() << "\x1b[2J\x1b[H";
  out_.line_ended_outside();
}

void Console::set_colours() {
  if (mode_.terminal_out) out_.stream() << "\x1b[32;40m";
}

void Console::reset_colours() {
  if (mode_.terminal_out) out_.stream() << "\x1b[0m";
}

}  // namespace vorelix::common
