// The impedance matrix: one row per observation pulse, one column per source
// pulse, each element a vector-potential and a scalar-potential term built
// from the kernel integrals, plus the mirror image over a ground plane; then
// the loads on the diagonal.  The result is -j / impedance_scale times the
// pulse impedance matrix in ohms.  No printing: the caller shows progress.
#pragma once

#include <functional>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

struct FillOptions {
  // Copy elements that are equal by symmetry along a straight, uniformly
  // divided wire instead of integrating them; off only to check the copies.
  bool copy_elements = true;
};

// Called after each row with the fraction of rows done (row / pulse_count).
using RowProgress = std::function<void(Real fraction_done)>;

// Element class of observation pulse I and source pulse J for the direct
// (image sign +1) term: 2 the pulse itself, straight; 1 two straight pulses
// wholly on one wire; 0 anything else.
int element_class(const Model& model, int obs_pulse, int src_pulse);

// The pulse's tangent: the sum of its two halves as vectors of one segment
// length each; over a ground pulse the z component is the wire's own twice.
Vec3 pulse_tangent(const Model& model, int pulse);

// Clears the matrix and fills rows and columns 1 to pulse_count.  Loads are
// not added.
void fill_matrix(const Model& model, const Constants& constants, ImpedanceMatrix& matrix,
                 const FillOptions& options = {}, const RowProgress& progress = {});

// The impedance R + jX in ohms of load l at the model's frequency: lumped,
// or N(jw)/D(jw) of an S-parameter load (s in radians per microsecond).
Complex load_impedance(const Model& model, const Constants& constants, int load);

// The first load whose impedance is not finite at the model's frequency (an
// S-parameter load whose denominator is 0 there, or whose polynomials
// overflow), or 0 when every load can be added.
int first_unusable_load(const Model& model, const Constants& constants);

// Adds every load to its pulse's diagonal element: X / impedance_scale to the
// real part and -R / impedance_scale to the imaginary part, twice that on a
// ground pulse.
void add_loads(const Model& model, const Constants& constants, ImpedanceMatrix& matrix);

}  // namespace vorelix::analyzer
