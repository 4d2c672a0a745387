#include <iostream>

#include "analyzer/driver/analyzer_program.h"

int main() {
  const vorelix::SystemClock clock;
  return vorelix::run_analyzer(std::cin, std::cout, vorelix::Console::standard_mode(), clock);
}
