// One evaluation of the search: the template filled with the variables'
// values, the antenna read from it by the analyzer's own start-up, solved at
// every frequency of the goals (with the far field where a goal needs it),
// and the goals' figures and the objective the search minimizes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "optimize/goal.h"
#include "optimize/session_template.h"
#include "sweep/pattern_request.h"

namespace vorelix::optimize {

// The objective of a point whose antenna the analyzer refuses.
inline constexpr double kInfeasiblePenalty = 1e6;
// What a goal adds when its figure does not exist at a frequency (a beam
// that does not fall 3 dB within the grid, an infinite SWR), per unit weight.
inline constexpr double kMissingFigurePenalty = 1e4;
// What missing a target by one unit costs against one unit of a max or min
// goal of the same weight.
inline constexpr double kTargetFactor = 100;

struct GoalValue {
  std::optional<double> worst;  // the worst over the goal's frequencies
  bool met = false;             // max and min: true when the figure exists
};

// Source 1 at one frequency, as the SOURCE DATA block prints it.
struct SourceImpedance {
  analyzer::Real mhz = 0;
  bool has_impedance = false;
  analyzer::Complex impedance;
};

struct Evaluation {
  bool feasible = false;
  std::string reason;  // why not
  double objective = kInfeasiblePenalty;
  std::vector<GoalValue> goals;
  std::vector<SourceImpedance> sources;  // at every frequency of the goals
  bool all_met() const;
};

struct EvaluationSetup {
  std::string template_name;  // for messages
  std::vector<Goal> goals;
  double z0 = 50;
  sweep::PatternRequest pattern;  // used when a goal needs it
  unsigned workers = 0;           // 0: every core
};

class Evaluator {
 public:
  Evaluator(const SessionTemplate& session, EvaluationSetup setup);

  // Never throws for values the analyzer refuses: they are an infeasible
  // evaluation with the reason.
  Evaluation evaluate(const std::vector<double>& values);

  // The frequencies solved at each evaluation, ascending.
  const std::vector<analyzer::Real>& frequencies() const { return mhz_; }

 private:
  const SessionTemplate& session_;
  EvaluationSetup setup_;
  analyzer::Constants constants_;
  std::vector<analyzer::Real> mhz_;
  bool needs_pattern_ = false;
  // The lines the start-up reads from a script the analyzer takes as it is:
  // known from the first point it accepts.  A point whose script makes the
  // start-up read other lines had an answer refused and asked again.
  std::optional<std::size_t> startup_lines_;
};

}  // namespace vorelix::optimize
