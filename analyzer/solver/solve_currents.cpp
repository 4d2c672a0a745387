#include "analyzer/solver/solve_currents.h"

namespace vorelix {

SolveStatus solve_currents(AnalyzerIo&, Model&, const Constants&, Solution&) { return SolveStatus::singular; }

}  // namespace vorelix
