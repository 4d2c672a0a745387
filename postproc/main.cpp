#include <iostream>

#include "postproc/postproc_program.h"

int main() {
  return vorelix::run_postproc(std::cin, std::cout, vorelix::Console::standard_mode());
}
