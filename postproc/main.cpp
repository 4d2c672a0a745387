/*
 * Starts the post-processor on the standard streams and returns its session status as the exit
 * status.
 */
#include <iostream>

#include "common/platform.h"
#include "postproc/postproc_program.h"

int main() {
  vorelix::common::ignore_write_signals();
  const int status = vorelix::postproc::run_postproc(std::cin, std::cout,
                                                     vorelix::common::Console::standard_mode());
  return vorelix::common::finish_standard_output(status);
}
