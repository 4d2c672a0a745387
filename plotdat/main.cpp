/*
 * Runs plotdat on the arguments after the program name and on the standard streams, then returns
 * the status as finish_standard_output settles it.
 */
#include <iostream>
#include <string>
#include <vector>

#include "common/platform.h"
#include "plotdat/plotdat_program.h"

int main(int argc, char** argv) {
  vorelix::common::ignore_write_signals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = vorelix::plotdat::run_plotdat(args, std::cout, std::cerr);
  return vorelix::common::finish_standard_output(status);
}
