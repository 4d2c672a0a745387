// The texts of a search's outcome: the summary at the end and the rows of
// the evaluation log.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "optimize/evaluation.h"
#include "optimize/optimize_options.h"

namespace vorelix::optimize {

struct SearchOutcome {
  std::string methods;
  long evaluations = 0;
  long infeasible = 0;
  long best_index = 0;  // the evaluation of the best point, from 1
  std::vector<double> start_values;
  Evaluation start;
  std::vector<double> best_values;
  Evaluation best;
};

// A variable's value as the report and the log write it ("%.9g").
std::string value_text(double value);

// The summary, lines ended by `eol`.
std::string summary_text(const OptimizeOptions& options, const SearchOutcome& outcome,
                         const char* eol);

// The log's header and one row (the values, the objective, 1 or 0 for an
// accepted antenna, each goal's worst figure, the reason of a refusal).
std::string log_header(const OptimizeOptions& options, const char* eol);
std::string log_row(long index, const std::vector<double>& values, const Evaluation& evaluation,
                    std::size_t goal_count, const char* eol);

}  // namespace vorelix::optimize
