/*
 * Runs one or two NLopt stages over the variables' box. call adapts NLopt's callback to the
 * objective and records each stage's best point in a shared Stage. A SearchStop from the objective
 * becomes nlopt::forced_stop, marks the stage stopped and ends it. The local mode runs BOBYQA, or
 * COBYLA for one variable, from the start. The global mode runs randomized DIRECT-L on two thirds
 * of the budget, then the local method from DIRECT-L's best point unless the budget ran out.
 */
#include "optimize/search.h"

#include <nlopt.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace vorelix::optimize {

namespace {

// Shared by all stages: objective points at run_search's argument and must outlive the search.
// Each stage resets best and best_point; stopped is never reset.
struct Stage {
  const std::function<double(const std::vector<double>&)>* objective = nullptr;
  bool stopped = false;
  double best = std::numeric_limits<double>::infinity();
  std::vector<double> best_point;
};

// The gradient argument is ignored because only derivative-free methods are used.
double call(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* data) {
  Stage& stage = *static_cast<Stage*>(data);
  double value = 0;
  try {
    value = (*stage.objective)(x);
  } catch (const SearchStop&) {
    stage.stopped = true;
    throw nlopt::forced_stop();
  }
  // Only strictly lower values replace the best, so among equal values the first point seen is
  // kept.
  if (value < stage.best) {
    stage.best = value;
    stage.best_point = x;
  }
  return value;
}

// One method from `start`; returns the best point it saw (the start when it
// saw none).
std::vector<double> run_stage(nlopt::algorithm method, const std::vector<Variable>& variables,
                              std::vector<double> start, double step_fraction, long evaluations,
                              std::uint32_t seed, Stage& stage) {
  const unsigned n = static_cast<unsigned>(variables.size());
  nlopt::opt opt(method, n);
  std::vector<double> low, high, step;
  for (const Variable& v : variables) {
    low.push_back(v.low);
    high.push_back(v.high);
    // The initial step is a fraction of each range: for a range of 0.45 to 0.55, the local mode's
    // 0.1 gives 0.01, and the 0.02 used after DIRECT-L gives 0.002.
    step.push_back((v.high - v.low) * step_fraction);
  }
  opt.set_lower_bounds(low);
  opt.set_upper_bounds(high);
  opt.set_min_objective(call, &stage);
  // NLopt takes an int limit, hence the cap at 1e9; the objective's own count stops the search at
  // --max-evals anyway.
  opt.set_maxeval(static_cast<int>(std::min<long>(evaluations, 1000000000L)));
  opt.set_xtol_rel(1e-6);
  // DIRECT-L gets no initial step, so the step_fraction of 1 passed for it has no effect.
  if (method != nlopt::GN_DIRECT_L_RAND) opt.set_initial_step(step);
  // Seeding before each stage makes the randomized DIRECT-L repeat the same way for the same
  // --seed.
  nlopt::srand(seed);
  stage.best = std::numeric_limits<double>::infinity();
  stage.best_point = start;
  // The start is clamped into the bounds before the search; best_point was set before the clamp,
  // so it stays the given start when no point is seen.
  for (std::size_t i = 0; i < start.size(); ++i) start[i] = std::clamp(start[i], low[i], high[i]);
  double value = 0;
  try {
    opt.optimize(start, value);
  } catch (const nlopt::forced_stop&) {
  } catch (const nlopt::roundoff_limited&) {
  } catch (const std::invalid_argument&) {
  } catch (const std::runtime_error&) {
    // A method's own failure ends its stage; the best point seen is kept.
  }
  return stage.best_point;
}

}  // namespace

std::string run_search(const std::vector<Variable>& variables, const SearchSettings& settings,
                       const std::function<double(const std::vector<double>&)>& objective) {
  Stage stage;
  stage.objective = &objective;
  std::vector<double> start;
  for (const Variable& v : variables) start.push_back(v.start);
  // BOBYQA's quadratic model wants two variables at least.
  const nlopt::algorithm local = variables.size() >= 2 ? nlopt::LN_BOBYQA : nlopt::LN_COBYLA;
  const std::string local_name = variables.size() >= 2 ? "BOBYQA" : "COBYLA";
  if (settings.algorithm == Algorithm::local) {
    run_stage(local, variables, start, 0.1, settings.evaluations, settings.seed, stage);
    return local_name;
  }
  // With 200 evaluations, DIRECT-L gets at most 133 calls. The local stage is given 200 but stops
  // when the objective's shared count reaches 200. std::max keeps one call for a budget of 1,
  // where 1 * 2 / 3 is 0.
  const long global_evaluations = std::max(1L, settings.evaluations * 2 / 3);
  const std::vector<double> best = run_stage(nlopt::GN_DIRECT_L_RAND, variables, start, 1,
                                             global_evaluations, settings.seed, stage);
  // A stopped global stage means the budget is spent, so the local stage is skipped.
  if (!stage.stopped) {
    run_stage(local, variables, best, 0.02, settings.evaluations, settings.seed, stage);
  }
  return "DIRECT-L (randomized) then " + local_name;
}

}  // namespace vorelix::optimize
