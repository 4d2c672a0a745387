// Menu P: far-field pattern in dBi or V/m, report and pattern result file
// (kinds "D" and "V").
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

// The currents must solve the model as it stands (solve_currents).
void pattern_command(AnalyzerIo& io, const Model& model, const Constants& constants,
                     const Solution& solution);

}  // namespace vorelix::analyzer
