// What this system needs of the machine: whether the standard streams are
// terminals, the clock, and one-key reads from a terminal.
#pragma once

#include <string>

namespace vorelix {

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

}  // namespace vorelix
