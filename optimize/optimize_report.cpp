/*
 * Builds the texts of a search's outcome. The end summary gives the best values with their start
 * and bounds, each goal before and after, source 1's impedance at the best point, and the
 * evaluation counts. The CSV log gets a header and one row per evaluation; goal names and reasons
 * go through csv_text, which quotes fields where needed.
 */
#include "optimize/optimize_report.h"

#include <cstdio>

#include "common/file_names.h"
#include "common/free_format.h"

namespace vorelix::optimize {

namespace {

// A missing figure gives an empty text, which in the log is an empty CSV field.
std::string figure_text(const std::optional<double>& value) {
  if (!value) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%.7g", *value);
  return text;
}

// Writes an impedance part through the common free-format number, then trims the padding spaces it
// may carry.
std::string free_text(float value) {
  const common::FreeNumber number = common::free_number(value);
  std::string_view view = number.view();
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
  return std::string(view);
}

// An infeasible evaluation gives "no antenna" for every goal, and a feasible one without a worst
// value gives "no figure". Otherwise the value is written with seven significant digits, followed
// by the figure's unit if it has one.
std::string goal_figure(const Goal& goal, const Evaluation& evaluation, std::size_t g) {
  if (!evaluation.feasible) return "no antenna";
  const GoalValue& value = evaluation.goals[g];
  if (!value.worst) return "no figure";
  std::string text = figure_text(value.worst);
  const std::string unit = figure_unit(goal.figure);
  if (!unit.empty()) text += " " + unit;
  return text;
}

// Quotes a field only if it holds a comma or a double quote, and doubles each quote inside it:
// a"b,c becomes "a""b,c".
std::string csv_text(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string value_text(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string summary_text(const OptimizeOptions& options, const SearchOutcome& outcome,
                         const char* eol) {
  std::string out;
  out += "best values (evaluation " + std::to_string(outcome.best_index) + "):" + eol;
  for (std::size_t v = 0; v < options.variables.size(); ++v) {
    const Variable& variable = options.variables[v];
    out += "  " + variable.name + " = " + value_text(outcome.best_values[v]) + "   (start " +
           value_text(outcome.start_values[v]) + ", bounds " + value_text(variable.low) + " to " +
           value_text(variable.high) + ")" + eol;
  }
  out += std::string("goals: before -> after") + eol;
  for (std::size_t g = 0; g < options.goals.size(); ++g) {
    const Goal& goal = options.goals[g];
    out += "  " + common::shown_text(goal.text) + ": " + goal_figure(goal, outcome.start, g) +
           " -> " + goal_figure(goal, outcome.best, g);
    if (goal.has_target()) {
      // A goal counts as met only at an accepted best point; goals without a target, such as max
      // and min goals, get no mark.
      const bool met = outcome.best.feasible && outcome.best.goals[g].met;
      out += met ? "   met" : "   NOT MET";
    }
    out += eol;
  }
  // Impedances are listed only for an accepted best point, one line per frequency; otherwise the
  // best point's refusal reason is given.
  if (outcome.best.feasible) {
    out += std::string("source 1 at the best values:") + eol;
    for (const SourceImpedance& source : outcome.best.sources) {
      char mhz[40];
      std::snprintf(mhz, sizeof mhz, "%.7g", static_cast<double>(source.mhz));
      out += std::string("  ") + mhz + " MHz: ";
      if (source.has_impedance) {
        out += "R = " + free_text(source.impedance.re) +
               " ohms, X = " + free_text(source.impedance.im) + " ohms";
      } else {
        out += "no impedance (zero current)";
      }
      out += eol;
    }
  } else {
    out += "no accepted antenna: " + common::shown_text(outcome.best.reason) + eol;
  }
  out += std::to_string(outcome.evaluations) + " evaluations, " +
         std::to_string(outcome.infeasible) + " infeasible (" + outcome.methods + ")" + eol;
  return out;
}

std::string log_header(const OptimizeOptions& options, const char* eol) {
  std::string out = "evaluation";
  for (const Variable& v : options.variables) out += "," + v.name;
  out += ",objective,accepted";
  for (std::size_t g = 0; g < options.goals.size(); ++g) {
    out += "," + csv_text("goal" + std::to_string(g + 1) + "_" + figure_name(options.goals[g]));
  }
  return out + ",reason" + eol;
}

std::string log_row(long index, const std::vector<double>& values, const Evaluation& evaluation,
                    std::size_t goal_count, const char* eol) {
  std::string out = std::to_string(index);
  for (double v : values) out += "," + value_text(v);
  out += "," + value_text(evaluation.objective) + (evaluation.feasible ? ",1" : ",0");
  for (std::size_t g = 0; g < goal_count; ++g) {
    // Keeps the goal columns in step with the header: when an evaluation holds fewer goal values
    // than goals, the remaining fields are left empty.
    out += "," + (g < evaluation.goals.size() ? figure_text(evaluation.goals[g].worst) : "");
  }
  // The reason goes through shown_text and then CSV quoting, so commas and quotes in it do not
  // shift the columns.
  out += "," + csv_text(common::shown_text(evaluation.reason));
  return out + eol;
}

}  // namespace vorelix::optimize
