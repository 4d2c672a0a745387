// The solver entry: fills and factors the matrix, or only re-solves, as
// solution_state asks, then prints the SOURCE DATA block.
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

enum class SolveStatus {
  solved,  // solution_state currents_valid
  // a zero or non-finite pivot, or a solution that is not finite: message
  // shown, no currents, matrix_stale
  singular,
  no_geometry,    // no pulse to solve for: message shown, nothing else done
  unusable_load,  // a load's impedance is not finite: message shown, no currents
};

// Follows "LOAD NO." and the load's number, on the console and the report
// channel, when a load's impedance is not finite at the operating frequency.
inline constexpr const char* kUnusableLoadMessage =
    "IMPEDANCE NOT FINITE AT THIS FREQUENCY - NO CURRENTS COMPUTED";

// Shown on the console and the report channel when the factorization meets a
// zero or non-finite pivot, or the solution is not finite; no currents and no
// source data are reported then.
inline constexpr const char* kSingularMatrixMessage =
    "SINGULAR MATRIX - NO CURRENTS COMPUTED (CHECK THE GEOMETRY)";

SolveStatus solve_currents(AnalyzerIo& io, Model& model, const Constants& constants,
                           Solution& solution);

}  // namespace vorelix::analyzer
