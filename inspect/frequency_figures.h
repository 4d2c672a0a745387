// The antenna solved at one frequency through the solver's one entry: the
// input impedance of the first source and the average gain over the sphere
// (the power budget: the radiated power over the input power).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"
#include "inspect/inspect_report.h"

namespace vorelix::inspect {

struct SolvedAntenna {
  std::unique_ptr<analyzer::Model> model;  // at the frequency
  std::unique_ptr<analyzer::Solution> solution;
  FrequencyFigures figures;
};

// The average of the gain over the directions the antenna radiates into:
// the whole sphere in free space, the upper half over a ground (where a
// lossless antenna over perfect ground gives 2: its power goes into half the
// sphere).  Midpoint sums over steps of `step_deg` degrees in theta and phi.
double average_gain(const analyzer::Model& model, const analyzer::Constants& constants,
                    const analyzer::Solution& solution, double step_deg = 2);

// Solves a copy of `model` at `frequency_mhz`.  Throws InspectError (exit 1)
// when the solve gives no currents (a singular matrix, a load that is not
// finite at the frequency) or no power goes in.
SolvedAntenna solve_at(const analyzer::Model& model, const analyzer::Constants& constants,
                       double frequency_mhz);

}  // namespace vorelix::inspect
