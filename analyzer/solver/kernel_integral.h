// The kernel integral psi = integral of exp(-jkR)/R along one straight piece
// of wire (half or whole segment) seen from one observation point, with the
// treatment chosen by distance and wire radius: a closed form for a very thin
// wire near the observation point, the exact kernel of a tubular current for
// a thicker one, and the reduced kernel with a 2-, 4- or 8-point
// Gauss-Legendre rule for everything else.  Pure: reads the tables only.
#pragma once

#include <array>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// Which pulse-piece entry asks: a whole segment seen from a midpoint, half a
// segment seen from a pulse centre (both matrix fill), or a field point.
enum class IntervalKind { segment, half, field };

enum class Treatment {
  closed_form,     // very thin wire, near and touching: no quadrature
  exact_kernel,    // thicker wire, near and touching: 8 points, half range
  reduced_kernel,  // everything else, rule chosen by distance
};

// The treatment chosen for one piece, exposed so that the choice itself can
// be checked.
struct IntervalPlan {
  Treatment treatment = Treatment::reduced_kernel;
  int first_position = 7;   // 7: 8 points, 3: 4 points, 1: 2 points
  Real divisor = 1;         // F: 2 when only half of a whole segment is sampled
  Real exact_constant = 0;  // C: integral of the removed logarithm, per length
  Real distance_sum = 0;    // rho = (|rel_start| + |rel_end|) / segment length
};

// rel_start, rel_end: start and end of the piece relative to the observation
// point, image already applied.  fraction: 1/2 or 1 (length in segments).
// obs_pulse, src_pulse: only for kinds segment and half, to decide whether
// the two pulses' wires share a junction.
IntervalPlan plan_interval(const Model& model, const Constants& constants, Vec3 rel_start,
                           Vec3 rel_end, Real fraction, int wire, IntervalKind kind, int obs_pulse,
                           int src_pulse);

// The integral psi (real, imaginary) in metres times the kernel's 1/metres.
// A sample that falls exactly on the observation point gives a finite value
// (see docs/solver.md): the thin-wire distance is then the wire radius, and
// the exact kernel's removed logarithm is replaced by its limit.
Complex integrate_interval(const Model& model, const Constants& constants, Vec3 rel_start,
                           Vec3 rel_end, Real fraction, int wire, int image_sign, IntervalKind kind,
                           int obs_pulse, int src_pulse);

// The kernel integral of pieces seen from a field point, as the near fields
// integrate them many at a time (kernel_integral_inline.h): what depends on
// the piece or the rule alone, found once per command.

// One node pair of a rule: t1 = (1/2 + x) / F and t2 = (1/2 - x) / F with
// F = 1, and the weight.
struct FieldRuleNode {
  Real t1 = 0, t2 = 0, weight = 0;
};

// The node pairs of the three rules, by table position: [0] the 2-point
// rule (position 1), [1..2] the 4-point rule (3, 5), [3..6] the 8-point rule
// (7 to 13).
struct FieldRules {
  std::array<FieldRuleNode, 7> node;
};

// A piece as the field-point quadrature sees it.  `first` and `last` index
// the shared end points: the samples run from `first` towards `last`, so for
// an image piece (run from its end) `first` is its end.  The distance sum
// does not depend on the order, as a sum of two terms.
struct FieldQuadPiece {
  int first = 0, last = 0;
  Real segment_length = 0;
  Real radius = 0;
  Real radius_squared = 0;  // radius * radius
  Real length = 0;          // fraction * segment_length
  bool thin = false;        // radius <= small_radius_limit: R = D
};

}  // namespace vorelix::analyzer
