#include <iostream>

#include "deckconv/deckconv_program.h"

int main() {
  return vorelix::run_deckconv(std::cin, std::cout, vorelix::Console::standard_mode(), ".");
}
