// Menu C, after the solve: report the current of every pulse and wire end, and offer
// to save the currents result file (kind "C").
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

// The currents must solve the model as it stands (solve_currents).
void current_command(AnalyzerIo& io, const Model& model, const Constants& constants,
                     const Solution& solution);

}  // namespace vorelix::analyzer
