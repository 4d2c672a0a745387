/*
 * Passes the arguments after the program name, the standard streams, and whether stderr is a
 * terminal to run_sweep, whose result becomes the exit status.
 */
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "sweep/sweep_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vorelix::sweep::run_sweep(args, std::cout, std::cerr, ::isatty(2) == 1);
}
