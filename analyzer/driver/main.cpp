/*
 * Runs one analyzer session on standard input and output with the system clock, and returns its
 * exit status through finish_standard_output.
 */
#include <iostream>

#include "analyzer/driver/analyzer_program.h"
#include "common/platform.h"

int main() {
  vorelix::common::ignore_write_signals();
  const vorelix::common::SystemClock clock;
  const int status = vorelix::analyzer::run_analyzer(
      std::cin, std::cout, vorelix::common::Console::standard_mode(), clock);
  return vorelix::common::finish_standard_output(status);
}
