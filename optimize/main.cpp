#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/platform.h"
#include "optimize/optimize_program.h"

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit is a failed write that the program
  // reports (SIGPIPE and SIGXFSZ ignored).
  vorelix::common::ignore_write_signals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vorelix::optimize::run_optimize(args, std::cerr, ::isatty(2) == 1);
}
