// Gaussian elimination with partial pivoting on the impedance matrix, in
// place and on separate real and imaginary arrays, and the solution for the
// pulse currents from the voltage sources.  No printing: the caller shows
// progress and reports a singular matrix.
#pragma once

#include <functional>

#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

struct FactorResult {
  bool singular = false;
  // The elimination step whose pivot was zero (pulse_count when the last
  // diagonal element is zero); 0 when the factorization succeeded.
  int zero_pivot_step = 0;
};

// Called after each elimination step with the fraction of the work done.
using StepProgress = std::function<void(Real fraction_done)>;

// Factors rows and columns 1 to n in place: P Z = L U with L unit lower
// triangular below the diagonal and U on and above it; pivot_row[k] is the
// row interchanged with row k at step k (k when none).  The pivot is the
// largest squared magnitude in the column, the higher row on a tie.  A zero
// pivot (squared magnitude 0) or a zero last diagonal element, or one that is
// not finite itself, stops it with `singular` set; the matrix is then partly
// eliminated and must be refilled.  A finite pivot whose squared magnitude
// overflows (a load of an open circuit, 1E19 ohms and more) is divided by
// after scaling, which gives its pulse a current near 0.
FactorResult factor_matrix(ImpedanceMatrix& matrix, std::array<Real, kMaxPulses + 1>& pivot_row,
                           int n, const StepProgress& progress = {});

// Solves the factored system for the right-hand side held in re/im (entries 1
// to n), leaving the solution there: interchanges, forward substitution with
// L, back substitution with U.
void solve_factored(const ImpedanceMatrix& matrix,
                    const std::array<Real, kMaxPulses + 1>& pivot_row, int n,
                    std::array<Real, kMaxPulses + 1>& re, std::array<Real, kMaxPulses + 1>& im);

// The right-hand side of the sources: -j V f on each source's pulse, with
// f = 1 / impedance_scale, twice that on a ground pulse.  Assigned, not
// added: of two sources on one pulse the later one drives it.
void source_vector(const Model& model, std::array<Real, kMaxPulses + 1>& re,
                   std::array<Real, kMaxPulses + 1>& im);

}  // namespace vorelix::analyzer
