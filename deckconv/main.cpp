/*
 * Runs one deck conversion on the standard console in the current directory and returns its exit
 * status through finish_standard_output.
 */
#include <iostream>

#include "deckconv/deckconv_program.h"
#include "common/platform.h"

int main() {
  vorelix::ignore_write_signals();
  const int status =
      vorelix::run_deckconv(std::cin, std::cout, vorelix::Console::standard_mode(), ".");
  return vorelix::finish_standard_output(status);
}
