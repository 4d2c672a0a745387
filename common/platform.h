// What this system needs of the machine: whether the standard streams are
// terminals, the clock, and one-key reads from a terminal.
#pragma once

#include <string>

namespace vorelix::common {

// Makes a full disk, a file-size limit or a closed pipe a failed write that
// the program reports, instead of a signal that kills it silently: SIGXFSZ
// and SIGPIPE are ignored.  Called first thing in each main().
void ignore_write_signals();

// The last step of each main(): flushes standard output and returns `status`,
// or, when standard output could not be written (a closed pipe, a full
// disk), says so on standard error and returns kExitFailure when `status` was
// kExitNormal.
int finish_standard_output(int status);

bool stdin_is_terminal();
bool stdout_is_terminal();

// Reads one key from the terminal on standard input without waiting for
// Enter.  Returns false at end of input.
bool read_terminal_key();

// Time of day as "hh:mm:ss" (24-hour clock) and date as "mm-dd-yyyy".
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string time_of_day() const = 0;
  virtual std::string date() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::string time_of_day() const override;
  std::string date() const override;
};

}  // namespace vorelix::common
