#include "common/console.h"

#include <iostream>
#include <istream>
#include <ostream>

#include "common/platform.h"

namespace vorelix {

Console::Console(std::istream& in, std::ostream& out, ConsoleMode mode)
    : in_(in), out_(out, "\n"), mode_(mode) {}

ConsoleMode Console::standard_mode() {
  ConsoleMode mode;
  mode.terminal_in = stdin_is_terminal();
  mode.terminal_out = stdout_is_terminal();
  mode.echo_input = !mode.terminal_in;
  return mode;
}

bool Console::read_line(std::string& line) {
  out_.flush();
  if (!std::getline(in_, line)) {
    line.clear();
    // The prompt stays unanswered; end its line so later output starts clean.
    if (out_.column() != 1) out_.end_line();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (mode_.echo_input) {
    out_.text(line).end_line();
  } else {
    out_.line_ended_outside();  // the typed Enter ended the screen line
  }
  return true;
}

bool Console::read_key() {
  out_.flush();
  if (mode_.terminal_in && &in_ == &std::cin) return read_terminal_key();
  return in_.get() != std::char_traits<char>::eof();
}

void Console::clear_screen() {
  if (!mode_.terminal_out) return;
  out_.stream() << "\x1b[2J\x1b[H";
  out_.line_ended_outside();
}

void Console::set_colours() {
  if (mode_.terminal_out) out_.stream() << "\x1b[32;40m";
}

void Console::reset_colours() {
  if (mode_.terminal_out) out_.stream() << "\x1b[0m";
}

}  // namespace vorelix
