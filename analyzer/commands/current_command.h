// Menu C: solve, report the current of every pulse and wire end, and offer
// to save the currents result file (kind "C").
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

void current_command(AnalyzerIo& io, Model& model, const Constants& constants, Solution& solution);

}  // namespace vorelix::analyzer
