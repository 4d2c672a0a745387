// Menu N: near electric or magnetic fields on a grid of points, report and
// near-field result file (kinds "E" and "H").
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

void near_field_command(AnalyzerIo& io, Model& model, const Constants& constants,
                        Solution& solution);

}  // namespace vorelix::analyzer
