#include <iostream>
#include <string>
#include <vector>

#include "common/platform.h"
#include "inspect/inspect_program.h"

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit is a failed write that the program
  // reports (SIGPIPE and SIGXFSZ ignored).
  vorelix::common::ignore_write_signals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vorelix::inspect::run_inspect(args, std::cerr);
}
