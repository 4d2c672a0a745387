// The solver entry: fills and factors the matrix, or only re-solves, as
// solution_state asks, then prints the SOURCE DATA block.
#pragma once

#include "analyzer/model/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix {

enum class SolveStatus {
  solved,    // currents valid, solution_state 2
  singular,  // zero pivot: message shown, no currents, solution_state 0
};

// Shown on the console and the report channel when the factorization meets a
// zero pivot; no currents and no source data are reported then.
inline constexpr const char* kSingularMatrixMessage =
    "SINGULAR MATRIX - NO CURRENTS COMPUTED (CHECK THE GEOMETRY)";

SolveStatus solve_currents(AnalyzerIo& io, Model& model, const Constants& constants,
                           Solution& solution);

}  // namespace vorelix
