#include <iostream>

#include "postproc/postproc_program.h"
#include "common/platform.h"

int main() {
  vorelix::ignore_write_signals();
  const int status = vorelix::run_postproc(std::cin, std::cout, vorelix::Console::standard_mode());
  return vorelix::finish_standard_output(status);
}
