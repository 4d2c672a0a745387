// The console: line input from the keyboard (standard input) and screen
// output with column tracking (standard output).  When standard input is not
// a terminal each line read is echoed after its prompt, so that the screen
// record of a scripted session reads like the same session typed by hand.
// Colour and screen clearing are sent only to a terminal.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "common/text_out.h"

namespace vorelix::common {

// The longest line read from the keyboard.  A longer line (an endless input
// without line ends, such as /dev/zero) is taken as the end of the input.
inline constexpr std::size_t kMaxInputLine = 1000;

struct ConsoleMode {
  bool echo_input = true;     // input is not a terminal: echo every line read
  bool terminal_out = false;  // output is a terminal: colours and clearing
  bool terminal_in = false;   // input is a terminal: one-key reads use raw mode
};

class Console {
 public:
  Console(std::istream& in, std::ostream& out, ConsoleMode mode);

  // A console on standard input and output, its mode taken from whether they
  // are terminals.
  static ConsoleMode standard_mode();

  TextOut& out() { return out_; }

  // Reads one line without its line end (carriage return, line feed, or
  // both).  Returns false at end of input, and from a line longer than
  // kMaxInputLine on (after a message saying so), so such input ends the
  // program through its normal end-of-input path.  The screen cursor is at
  // column 1 afterwards.
  bool read_line(std::string& line);

  // Waits for one key: on a terminal a single key press without Enter, from
  // a pipe or file one character.  Returns false at end of input.
  bool read_key();

  // Clears the screen (terminal only).
  void clear_screen();
  // Sets the text colour to green on black (terminal only).
  void set_colours();
  // Restores the terminal's own colours (terminal only).
  void reset_colours();

  const ConsoleMode& mode() const { return mode_; }

 private:
  std::istream& in_;
  TextOut out_;
  ConsoleMode mode_;
  bool input_ended_ = false;  // read_line or read_key has met the end of the input
};

}  // namespace vorelix::common
