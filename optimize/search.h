// The search over the variables' box with NLopt: a local bounded
// derivative-free method from the start, or a global method over the whole
// box followed by the local one from its best point.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "optimize/optimize_options.h"

namespace vorelix::optimize {

struct SearchSettings {
  Algorithm algorithm = Algorithm::local;
  // The evaluations the search may still ask for (the objective counts them
  // and stops the search itself when they are spent: see SearchStop).
  long evaluations = 200;
  std::uint32_t seed = 1;
};

// Thrown by the objective to end the search (the evaluations are spent).
struct SearchStop {};

// Minimizes `objective` over the box of `variables` from their starts.
// Returns the names of the methods used ("BOBYQA", "DIRECT-L then BOBYQA").
// The objective sees every point the methods ask for; the caller keeps the
// best one.  A method that stops on its own (a tolerance reached, round-off)
// is no error.
std::string run_search(const std::vector<Variable>& variables, const SearchSettings& settings,
                       const std::function<double(const std::vector<double>&)>& objective);

}  // namespace vorelix::optimize
