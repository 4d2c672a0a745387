// Menu N: near electric or magnetic fields on a grid of points, report and
// near-field result file (kinds "E" and "H").
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

// The currents must solve the model as it stands (solve_currents).
void near_field_command(AnalyzerIo& io, const Model& model, const Constants& constants,
                        const Solution& solution);

}  // namespace vorelix::analyzer
