// The command line of optimize:
//   optimize --session T.session --var NAME=LO:HI[:START] ... --goal GOAL ...
//            [--algorithm local|global] [--max-evals N] [--seed N] [--z0 OHMS]
//            [--pattern ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT] [--front AZ,ZEN]
//            [--out BEST.session] [--log EVALS.csv]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "optimize/goal.h"
#include "sweep/pattern_request.h"

namespace vorelix::optimize {

inline constexpr const char* kUsage =
    "usage: optimize --session T.session --var NAME=LO:HI[:START] ... --goal GOAL ... "
    "[--algorithm local|global] [--max-evals N] [--seed N] [--z0 OHMS] "
    "[--pattern ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT] [--front AZ,ZEN] "
    "[--out BEST.session] [--log EVALS.csv]  (optimize --help explains)";

// The grid of the pattern figures when --pattern is not given: the whole
// sphere in 5 degree steps.
inline constexpr const char* kDefaultPattern = "0,5,37,0,5,72";

inline constexpr long kMaxEvaluations = 1000000;
inline constexpr std::size_t kMaxVariables = 50;

struct Variable {
  std::string name;
  double low = 0;
  double high = 0;
  double start = 0;  // given, or the middle of the range
};

enum class Algorithm { local, global };

struct OptimizeOptions {
  bool help = false;
  std::string session;
  std::vector<Variable> variables;
  std::vector<Goal> goals;
  Algorithm algorithm = Algorithm::local;
  long max_evaluations = 200;
  std::uint32_t seed = 1;
  double z0 = 50;
  sweep::PatternRequest pattern;  // used when a goal needs the far field
  std::string out;
  std::string log;
};

// NAME=LO:HI[:START].  Throws OptimizeError (exit status 2).
Variable parse_variable(const std::string& text);

// Reads and checks the arguments (after the program name).  Throws
// OptimizeError (exit status 2): an unknown or repeated option, a missing
// value, no --session, no --var or no --goal, a bad variable, goal, number,
// grid or direction, a gain(ZEN,AZ) that is not a direction of the grid, an
// empty file name or one holding a control character.
OptimizeOptions parse_options(const std::vector<std::string>& args);

std::string help_text();

// Refuses (exit status 2) an output name that reaches the geometry deck, the
// printer spool, the template, or the other output.
void check_output_names(const OptimizeOptions& options);

}  // namespace vorelix::optimize
