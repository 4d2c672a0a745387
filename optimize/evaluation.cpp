/*
 * Scores one point of the search: the session template is filled with the variables' values, the
 * analyzer's start-up reads the model from the result, and the model is swept at the goals'
 * frequencies. The constructor gathers those frequencies into one sorted list with no duplicates
 * and notes whether any goal needs the far field. evaluate gives up with a reason at the first
 * refusal, leaving feasible false and the objective at kInfeasiblePenalty. Otherwise, for each
 * goal, figure_at reads the goal's figure at each of its frequencies from the sweep table, and
 * judge reduces those values to the worst one and adds the goal's share to the objective.
 */
#include "optimize/evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "figures/pattern_figures.h"
#include "session/session_model.h"
#include "sweep/frequency_sweep.h"
#include "sweep/match_figures.h"

namespace vorelix::optimize {
using namespace analyzer;

namespace {

std::string mhz_text(Real mhz) {
  char text[40];
  // Up to nine significant digits with no trailing zeros, so 28.5 prints as "28.5".
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(mhz));
  return text;
}

// The goal's figure at frequency index `f` of the table, or nothing.
std::optional<double> figure_at(const Goal& goal, const sweep::SweepTable& table, std::size_t f,
                                double z0) {
  // Pattern figures come from the table's pattern entry at f, which can be empty.
  if (goal.needs_pattern()) {
    const auto& figures = table.patterns[f];
    if (!figures) return std::nullopt;
    switch (goal.figure) {
      case Figure::gain: {
        if (f >= table.grids.size() || !table.grids[f]) return std::nullopt;
        const figures::PatternGrid& grid = *table.grids[f];
        const figures::Direction direction =
            goal.has_direction ? figures::Direction{goal.zenith_deg, goal.azimuth_deg}
                               : figures->front_direction;
        const auto at = figures::find_direction(grid, direction);
        if (!at) return std::nullopt;
        const double gain = grid.gain(at->first, at->second);
        // A gain of -999 dB or below counts as no figure.
        if (gain <= -999) return std::nullopt;
        return gain;
      }
      case Figure::maxgain:
        return figures->max_db;
      case Figure::fb:
        return figures->front_to_back_db;
      case Figure::fr:
        return figures->front_to_rear_db;
      case Figure::bwe:
        if (!figures->elevation_beam) return std::nullopt;
        return figures->elevation_beam->width_deg();
      case Figure::bwa:
        if (!figures->azimuth_beam) return std::nullopt;
        return figures->azimuth_beam->width_deg();
      default:
        return std::nullopt;
    }
  }
  // Impedance figures come from source 1. A source with zero current has no impedance, and so no
  // figure.
  const sweep::SourceSample& sample = table.sample(f, 1);
  if (sample.zero_current) return std::nullopt;
  const double r = static_cast<double>(sample.impedance.re);
  const double x = static_cast<double>(sample.impedance.im);
  const sweep::MatchFigures match = sweep::match_figures(r, x, z0);
  double value = 0;
  switch (goal.figure) {
    case Figure::r:
      value = r;
      break;
    case Figure::x:
      value = x;
      break;
    case Figure::z:
      value = match.z_magnitude;
      break;
    case Figure::swr:
      value = match.swr;
      break;
    case Figure::rl:
      value = match.return_loss_db;
      break;
    default:
      return std::nullopt;
  }
  // A value that is not finite, such as an infinite SWR, counts as missing, so judge penalizes it
  // instead of adding infinity to the objective.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The worst of the values for the goal's target, and how far it is from
// meeting it (the part of the objective).
GoalValue judge(const Goal& goal, const std::vector<std::optional<double>>& values,
                double& objective) {
  GoalValue result;
  // One missing frequency costs the whole goal kMissingFigurePenalty times its weight (2e4 for
  // weight 2), with no worst value and met left false.
  if (std::any_of(values.begin(), values.end(), [](const auto& v) { return !v; })) {
    objective += kMissingFigurePenalty * goal.weight;
    return result;
  }
  // Worst means the highest value for <= and min, the lowest for >= and max, and for = the value
  // farthest from the target. Against = 50, the values 48 and 53 give 53.
  double worst = *values.front();
  for (const auto& v : values) {
    switch (goal.target) {
      case Target::at_most:
      case Target::minimize:
        worst = std::max(worst, *v);
        break;
      case Target::at_least:
      case Target::maximize:
        worst = std::min(worst, *v);
        break;
      case Target::equal:
        if (std::fabs(*v - goal.value) > std::fabs(worst - goal.value)) worst = *v;
        break;
    }
  }
  result.worst = worst;
  switch (goal.target) {
    case Target::at_most:
      // Only the excess counts. For swr <= 1.5 with a worst of 2.0 and weight 1, the objective
      // gains 100 * 0.5 = 50.
      objective += kTargetFactor * goal.weight * std::max(0.0, worst - goal.value);
      result.met = worst <= goal.value;
      break;
    case Target::at_least:
      objective += kTargetFactor * goal.weight * std::max(0.0, goal.value - worst);
      result.met = worst >= goal.value;
      break;
    case Target::equal:
      // Drawn to the value itself, met within the tolerance.
      objective += kTargetFactor * goal.weight * std::fabs(worst - goal.value);
      result.met = std::fabs(worst - goal.value) <= goal.tolerance;
      break;
    case Target::maximize:
      // Subtracted, because the search minimizes the objective: a higher figure lowers it.
      objective -= goal.weight * worst;
      result.met = true;  // a direction, not a target: never what fails a search
      break;
    case Target::minimize:
      objective += goal.weight * worst;
      result.met = true;
      break;
  }
  return result;
}

}  // namespace

bool Evaluation::all_met() const {
  if (!feasible) return false;
  return std::all_of(goals.begin(), goals.end(), [](const GoalValue& g) { return g.met; });
}

Evaluator::Evaluator(const SessionTemplate& session, EvaluationSetup setup)
    : session_(session), setup_(std::move(setup)), constants_(make_constants()) {
  // Every goal's frequencies are merged, then sorted and deduplicated, so each frequency is solved
  // once; evaluate binary-searches this list.
  for (const Goal& goal : setup_.goals) {
    mhz_.insert(mhz_.end(), goal.mhz.begin(), goal.mhz.end());
    if (goal.needs_pattern()) needs_pattern_ = true;
  }
  std::sort(mhz_.begin(), mhz_.end());
  mhz_.erase(std::unique(mhz_.begin(), mhz_.end()), mhz_.end());
}

Evaluation Evaluator::evaluate(const std::vector<double>& values) {
  Evaluation evaluation;
  std::string reason;
  // fill returns nothing and sets reason when the values cannot fill the template.
  const std::optional<std::string> script = session_.fill(values, reason);
  if (!script) {
    evaluation.reason = reason;
    return evaluation;
  }
  std::unique_ptr<Model> model;
  std::size_t lines = 0;
  try {
    model = session::model_from_session_text(setup_.template_name, *script, constants_, &lines);
  } catch (const session::SessionError& error) {
    evaluation.reason = error.message;
    return evaluation;
  }
  // The first point the analyzer accepts fixes the line count; a later point whose start-up reads
  // a different number of lines is infeasible.
  if (!startup_lines_) startup_lines_ = lines;
  if (lines != *startup_lines_) {
    evaluation.reason =
        "the analyzer refused an answer of the filled template (its start-up read " +
        std::to_string(lines) + " lines, not " + std::to_string(*startup_lines_) + ")";
    return evaluation;
  }
  // The far field is requested only when some goal needs it.
  const sweep::SweepTable table =
      sweep::sweep_frequencies(*model, constants_, mhz_, setup_.workers, nullptr,
                               needs_pattern_ ? &setup_.pattern : nullptr);
  // A load that cannot be used, or a singular matrix, at any frequency makes the whole point
  // infeasible. Source entries pushed for the frequencies before it stay in the result.
  for (std::size_t f = 0; f < mhz_.size(); ++f) {
    if (table.unusable_load[f] != 0) {
      evaluation.reason = "load " + std::to_string(table.unusable_load[f]) + " unusable at " +
                          mhz_text(mhz_[f]) + " MHz";
      return evaluation;
    }
    if (table.singular[f]) {
      evaluation.reason = "singular matrix at " + mhz_text(mhz_[f]) + " MHz";
      return evaluation;
    }
    SourceImpedance source;
    source.mhz = mhz_[f];
    const sweep::SourceSample& sample = table.sample(f, 1);
    source.has_impedance = !sample.zero_current;
    source.impedance = sample.impedance;
    evaluation.sources.push_back(source);
  }
  // The objective starts from 0 only here, once every frequency has solved; each goal then adds
  // its share.
  evaluation.feasible = true;
  evaluation.objective = 0;
  for (const Goal& goal : setup_.goals) {
    std::vector<std::optional<double>> at;
    for (const Real mhz : goal.mhz) {
      // Each goal frequency was merged into mhz_, so lower_bound lands on its exact entry.
      const std::size_t f =
          static_cast<std::size_t>(std::lower_bound(mhz_.begin(), mhz_.end(), mhz) - mhz_.begin());
      at.push_back(figure_at(goal, table, f, setup_.z0));
    }
    evaluation.goals.push_back(judge(goal, at, evaluation.objective));
  }
  return evaluation;
}

}  // namespace vorelix::optimize
