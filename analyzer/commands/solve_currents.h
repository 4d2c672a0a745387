// The analyzer's way to currents: the solve entry with its progress on the
// screen, the phase times on the report channel, and then either the SOURCE
// DATA block or the reason there are no currents.
#pragma once

#include <string_view>

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"
#include "analyzer/solver/solution.h"
#include "analyzer/solver/solve.h"
#include "analyzer/solver/source_report.h"

namespace vorelix::analyzer {

// Follows "LOAD NO." and the load's number, on the console and the report
// channel, when a load's impedance is not finite at the operating frequency.
inline constexpr const char* kUnusableLoadMessage =
    "IMPEDANCE NOT FINITE AT THIS FREQUENCY - NO CURRENTS COMPUTED";

// Shown on the console and the report channel when the factorization meets a
// zero or non-finite pivot, or the solution is not finite; no currents and no
// source data are reported then.
inline constexpr const char* kSingularMatrixMessage =
    "SINGULAR MATRIX - NO CURRENTS COMPUTED (CHECK THE GEOMETRY)";

// Text that stands for the impedance of a source whose current is exactly 0.
inline constexpr std::string_view kZeroCurrentImpedance = "IMPEDANCE = INFINITE (ZERO CURRENT)";

// Solves from session.solution_state (solve.h) and keeps the state the
// outcome leaves.  Shows the fill and factor progress on the screen, the
// phase times and the SOURCE DATA block on the report channel, or the
// message of a singular matrix, an unusable load or a missing geometry.
SolveStatus solve_currents(AnalyzerIo& io, const Model& model, Session& session,
                           const Constants& constants, Solution& solution);

// The SOURCE DATA block as it appears on the report channel; the TOTAL POWER
// line only with more than one source.
void print_source_report(TextOut& out, const SourceReport& report, std::string_view star_rule);

}  // namespace vorelix::analyzer
