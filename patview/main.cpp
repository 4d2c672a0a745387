/*
 * Passes the arguments after the program name to run_patview and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "patview/patview_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vorelix::patview::run_patview(args, std::cout, std::cerr);
}
