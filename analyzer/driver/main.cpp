#include <iostream>

#include "analyzer/driver/analyzer_program.h"
#include "common/platform.h"

int main() {
  vorelix::ignore_write_signals();
  const vorelix::SystemClock clock;
  const int status =
      vorelix::run_analyzer(std::cin, std::cout, vorelix::Console::standard_mode(), clock);
  return vorelix::finish_standard_output(status);
}
