// The sources of an antenna as the ports of a network: the admittance
// matrix from the factored impedance matrix of one frequency, and the
// scattering matrix it gives for a reference impedance.
#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::sweep {

// The reason two sources cannot both be ports: their pulses are the same
// (of two sources on one pulse only the later one drives it).  Returns the
// numbers of the first such pair, or {0, 0}.
struct SourcePair {
  int first = 0;
  int second = 0;
};
SourcePair sources_sharing_a_pulse(const analyzer::Model& model);

// Y (source_count x source_count, row-major): Y[i][j] is the current of
// source i's pulse, amperes, when source j has a voltage of 1 V and every
// other source 0 V (short-circuited).  `solution` holds the matrix of this
// frequency factored (as the solve leaves it); each column is one
// solution with it, from the right-hand side the sources give.  The
// voltage of a source is taken as the source's own, as its impedance in
// the SOURCE DATA block (V / I): a source on a ground pulse is driven
// twice as hard, as the solve does it.  Empty when a current is not finite.
// `model`'s source voltages are changed during the call and restored.
std::vector<analyzer::Complex> port_admittances(analyzer::Model& model,
                                                const analyzer::Solution& solution);

// S = (I - z0 Y)(I + z0 Y)^-1 for an n x n row-major Y in siemens, in double
// precision (a post-processing of single-precision currents: the extra
// precision only keeps the inversion from adding rounding of its own).
// Nothing when I + z0 Y is singular or a value is not finite.
std::optional<std::vector<std::complex<double>>> scattering_from_admittance(
    const std::vector<analyzer::Complex>& y, int n, double z0);

}  // namespace vorelix::sweep
