// The one solve entry of every program: from the model as it stands to the
// pulse currents and the source rows, or the reason there are none.  No
// input or output: a caller that shows progress listens through SolveProgress,
// and prints the outcome itself.
#pragma once

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"
#include "analyzer/solver/solution.h"
#include "analyzer/solver/source_report.h"

namespace vorelix::analyzer {

enum class SolveStatus {
  solved,         // currents and source rows valid
  singular,       // a zero or non-finite pivot, or currents not finite: no currents
  unusable_load,  // a load's impedance is not finite at the frequency: nothing filled
  no_geometry,    // no pulse to solve for: nothing done
};

struct SolveOutcome {
  SolveStatus status = SolveStatus::solved;
  int load = 0;          // unusable_load: the number of the first such load
  SourceReport sources;  // solved: the SOURCE DATA rows
};

enum class SolvePhase { fill, factor };

// Told when the matrix fill and the factorization begin, how far they have
// got and when they end; `completed` is false for a factorization that met a
// zero pivot.  The default is to listen to nothing.
class SolveProgress {
 public:
  virtual void begins(SolvePhase) {}
  virtual void step(SolvePhase, Real /*fraction_done*/) {}
  virtual void ends(SolvePhase, bool /*completed*/) {}

 protected:
  ~SolveProgress() = default;
};

// Solves the model: with `from` matrix_stale the loads are checked, the
// matrix filled (loads added) and factored; with factored only the sources
// are solved for again; with currents_valid the currents are taken as they
// are.  Then the source rows are formed.  On solved, solution.total_power
// is the sources' total; on singular the currents and the total power are
// cleared and the matrix must be filled again.
SolveOutcome solve(const Model& model, const Constants& constants, Solution& solution,
                   SolutionState from = SolutionState::matrix_stale,
                   SolveProgress* progress = nullptr);

// The solution state a caller keeps after an outcome reached from `from`.
SolutionState state_after(SolveStatus status, SolutionState from);

}  // namespace vorelix::analyzer
