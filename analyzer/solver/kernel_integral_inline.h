// The kernel integral's definitions, for the callers on hot paths (the
// near-field points) that the compiler should inline it into: the same code
// as integrate_interval, which is defined from it.  Include only from .cpp
// files that need it.
#pragma once

#include <array>
#include <cmath>

#include "analyzer/solver/kernel_integral.h"

namespace vorelix::analyzer::kernel_detail {

// Near limit of the distance sum, in segment lengths.
inline constexpr Real kNearLimit = 1.1f;
inline constexpr Real kEightPointLimit = 6.0f;
inline constexpr Real kFourPointLimit = 10.0f;

inline Real length_of(Vec3 v) {
  const Real sum = v.x * v.x + v.y * v.y + v.z * v.z;
  return sum > 0 ? std::sqrt(sum) : Real(0);
}

inline bool wires_touch(const Model& model, int obs_pulse, int src_pulse) {
  const Wire& wo = model.wires[model.pulses[obs_pulse].wire];
  const Wire& ws = model.wires[model.pulses[src_pulse].wire];
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 2; ++j) {
      if (wo.junction_tag[i] == ws.junction_tag[j]) return true;
    }
  }
  return false;
}

// One kernel sample g(t); t runs from the start of the piece (from its end
// for an image piece).  Inlined into the quadrature loop, where the choices
// that do not change from sample to sample are then made once.
[[gnu::always_inline]] inline Complex kernel_sample(const Model& model, const Constants& constants,
                                                    Vec3 rel_start, Vec3 rel_end, Real t,
                                                    Real radius, int image_sign, bool exact) {
  Vec3 p;
  if (image_sign >= 0) {
    p = {rel_start.x + t * (rel_end.x - rel_start.x), rel_start.y + t * (rel_end.y - rel_start.y),
         rel_start.z + t * (rel_end.z - rel_start.z)};
  } else {
    p = {rel_end.x + t * (rel_start.x - rel_end.x), rel_end.y + t * (rel_start.y - rel_end.y),
         rel_end.z + t * (rel_start.z - rel_end.z)};
  }
  const Real d2 = p.x * p.x + p.y * p.y + p.z * p.z;
  Real r;
  if (radius <= model.small_radius_limit) {
    r = d2 > 0 ? std::sqrt(d2) : Real(0);
  } else {
    const Real sum = d2 + radius * radius;
    r = sum > 0 ? std::sqrt(sum) : Real(0);
  }
  const Real k = model.wave_number;
  if (r == 0) {
    // The sample lies on the observation point of a wire whose radius is
    // left out (degenerate geometry, or a field point on a thin wire): the
    // distance is taken as the radius, the reduced kernel's own value there.
    r = radius;
    if (r == 0) return {0, -k};  // no radius at all: the static part is dropped
  }

  Complex g;
  if (exact) {
    const auto& e = constants.elliptic;
    const Real four_a2 = 4.0f * (radius * radius);
    const Real m1 = d2 / (four_a2 + d2);
    const Real log_arg = d2 * (1.0f / 64.0f) / (radius * radius);
    Real bracket;
    if (m1 > 0 && log_arg > 0) {
      const Real poly_a = (((e[4] * m1 + e[3]) * m1 + e[2]) * m1 + e[1]) * m1 + e[0];
      const Real poly_b = (((e[9] * m1 + e[8]) * m1 + e[7]) * m1 + e[6]) * m1 + e[5];
      const Real k_ell = poly_a - std::log(m1) * poly_b;
      const Real e0 = k_ell * std::sqrt(1.0f - m1);
      bracket = 0.5f * std::log(log_arg) + e0;
    } else {
      // The sample lies on the observation point: the two logarithms cancel
      // and the bracket tends to a0 - ln 4 (zero to the table's precision).
      bracket = e[0] - std::log(4.0f);
    }
    g.re = -1.0f / r + bracket / (radius * constants.pi);
  }
  const Real kr = k * r;
  g.re = g.re + std::cos(kr) / r;
  g.im = -std::sin(kr) / r;
  return g;
}

[[gnu::always_inline]] inline IntervalPlan make_plan(const Model& model, const Constants& constants,
                                                     Vec3 rel_start, Vec3 rel_end, Real fraction,
                                                     int wire, IntervalKind kind, int obs_pulse,
                                                     int src_pulse) {
  const Wire& w = model.wires[wire];
  const Real ds = length_of(rel_start);
  const Real de = length_of(rel_end);
  IntervalPlan plan;
  plan.distance_sum = (ds + de) / w.segment_length;
  const bool near = plan.distance_sum <= kNearLimit && kind != IntervalKind::field &&
                    wires_touch(model, obs_pulse, src_pulse);
  if (near) {
    if (w.radius <= model.small_radius_limit) {
      plan.treatment = Treatment::closed_form;
      return plan;
    }
    plan.treatment = Treatment::exact_kernel;
    plan.divisor = 2.0f * fraction;
    const Real piece = fraction * w.segment_length;
    plan.exact_constant = (1.0f - std::log((piece / (w.radius * plan.divisor)) * (1.0f / 8.0f))) /
                          (constants.pi * w.radius);
    plan.first_position = 7;
    return plan;
  }
  plan.treatment = Treatment::reduced_kernel;
  if (plan.distance_sum <= kEightPointLimit) {
    plan.first_position = 7;
  } else if (plan.distance_sum <= kFourPointLimit) {
    plan.first_position = 3;
  } else {
    plan.first_position = 1;
  }
  return plan;
}

[[gnu::always_inline]] inline Complex integrate_interval_inline(
    const Model& model, const Constants& constants, Vec3 rel_start, Vec3 rel_end, Real fraction,
    int wire, int image_sign, IntervalKind kind, int obs_pulse, int src_pulse) {
  const Wire& w = model.wires[wire];
  const IntervalPlan plan =
      make_plan(model, constants, rel_start, rel_end, fraction, wire, kind, obs_pulse, src_pulse);
  const Real s = w.segment_length;
  const Real a = w.radius;
  const Real k = model.wave_number;
  if (plan.treatment == Treatment::closed_form) {
    if (kind == IntervalKind::segment) return {2.0f * std::log(s / a), -(k * s)};
    return {std::log(s / a), -(k * s / 2.0f)};
  }
  const Real piece = fraction * s;
  const bool exact = plan.treatment == Treatment::exact_kernel;
  const auto& q = constants.quadrature;
  Real sum_re = 0, sum_im = 0;
  for (int i = plan.first_position; i < 2 * plan.first_position; i += 2) {
    const Real x = q[i];
    const Real weight = q[i + 1];
    const Real t1 = (0.5f + x) / plan.divisor;
    const Real t2 = (0.5f - x) / plan.divisor;
    const Complex g1 =
        kernel_sample(model, constants, rel_start, rel_end, t1, a, image_sign, exact);
    const Complex g2 =
        kernel_sample(model, constants, rel_start, rel_end, t2, a, image_sign, exact);
    sum_re = sum_re + weight * (g1.re + g2.re);
    sum_im = sum_im + weight * (g1.im + g2.im);
  }
  return {(sum_re + plan.exact_constant) * piece, sum_im * piece};
}

// The kernel integral of a piece seen from a field point, for callers that
// integrate many pieces from one point (the near fields).  For a field point
// the near treatment never applies, so F = 1 and C = 0, and what depends on
// the piece alone is found once per command: the rule's sample positions,
// the radius squared, the piece length and whether the radius is left out.
// The end points of the pieces are listed once (neighbouring pieces share
// them), so that each one's position relative to the field point and its
// distance are found once per point.  Every value is computed with the
// arithmetic of integrate_interval_inline, in the same order.

inline FieldRules field_rules(const Constants& constants) {
  const auto& q = constants.quadrature;
  FieldRules rules;
  for (int i = 1; i < 14; i += 2) {
    const Real x = q[i];
    FieldRuleNode& n = rules.node[(i - 1) / 2];
    n.t1 = (0.5f + x) / Real(1);
    n.t2 = (0.5f - x) / Real(1);
    n.weight = q[i + 1];
  }
  return rules;
}

inline FieldQuadPiece field_quad_piece(const Model& model, int first, int last, Real fraction,
                                       int wire) {
  const Wire& w = model.wires[wire];
  FieldQuadPiece piece;
  piece.first = first;
  piece.last = last;
  piece.segment_length = w.segment_length;
  piece.radius = w.radius;
  piece.radius_squared = w.radius * w.radius;
  piece.length = fraction * w.segment_length;
  piece.thin = w.radius <= model.small_radius_limit;
  return piece;
}

// An end point relative to the observation point, and its distance.  No
// initialisers: the caller's array of them is filled for every point.
struct RelativePoint {
  Real x, y, z;
  Real distance;
};

inline void relative_points(const Vec3* points, int count, Vec3 observation, RelativePoint* rel) {
  for (int j = 0; j < count; ++j) {
    const Vec3 v{points[j].x - observation.x, points[j].y - observation.y,
                 points[j].z - observation.z};
    rel[j] = {v.x, v.y, v.z, length_of(v)};
  }
}

// R squared of the sample at t of a field-point piece: the squared distance
// from the observation point, plus the radius squared unless the radius is
// left out.  Not positive only on the observation point of a wire without
// radius.
[[gnu::always_inline]] inline Real field_sample_squared(Vec3 a, Vec3 diff, Real t,
                                                        const FieldQuadPiece& piece) {
  const Real px = a.x + t * diff.x;
  const Real py = a.y + t * diff.y;
  const Real pz = a.z + t * diff.z;
  const Real d2 = px * px + py * py + pz * pz;
  return piece.thin ? d2 : d2 + piece.radius_squared;
}

// The distance R of the sample at t of a field-point piece; 0 only on the
// observation point of a wire without radius.  The root of a positive sum is
// positive, so R is replaced by the radius exactly when the sum is not
// positive.
[[gnu::always_inline]] inline Real field_sample_distance(Vec3 a, Vec3 diff, Real t,
                                                         const FieldQuadPiece& piece) {
  const Real sum = field_sample_squared(a, diff, t, piece);
  return sum > 0 ? std::sqrt(sum) : piece.radius;
}

// The kernel sample at distance R (R = 0: the observation point on a wire
// without radius).
[[gnu::always_inline]] inline Complex field_kernel(Real r, Real k) {
  if (r == 0) return {0, -k};
  const Real kr = k * r;
  return {Real(0) + std::cos(kr) / r, -std::sin(kr) / r};
}

// One kernel sample g(t) of a field-point piece: the kernel sample's
// arithmetic with F = 1 and no exact kernel.
[[gnu::always_inline]] inline Complex field_sample(Vec3 a, Vec3 diff, Real t,
                                                   const FieldQuadPiece& piece, Real k) {
  return field_kernel(field_sample_distance(a, diff, t, piece), k);
}

// psi of one piece seen from an observation point, whose end points
// relative to it, with their distances, are `rel`.
[[gnu::always_inline]] inline Complex integrate_field_piece(const FieldQuadPiece& piece,
                                                            const RelativePoint* rel,
                                                            const FieldRules& rules, Real k) {
  const RelativePoint& from = rel[piece.first];
  const RelativePoint& to = rel[piece.last];
  const Real rho = (from.distance + to.distance) / piece.segment_length;
  int begin, end;  // node pairs of the rule
  if (rho <= kEightPointLimit) {
    begin = 3;
    end = 7;
  } else if (rho <= kFourPointLimit) {
    begin = 1;
    end = 3;
  } else {
    begin = 0;
    end = 1;
  }
  const Vec3 a{from.x, from.y, from.z};
  const Vec3 diff{to.x - a.x, to.y - a.y, to.z - a.z};
  Real sum_re = 0, sum_im = 0;
  if (begin == 0) {
    // The 2-point rule, which serves most pieces: both distances first, so
    // that the geometry need not be kept across the sine and cosine calls.
    const FieldRuleNode& n = rules.node[0];
    const Real r1 = field_sample_distance(a, diff, n.t1, piece);
    const Real r2 = field_sample_distance(a, diff, n.t2, piece);
    const Complex g1 = field_kernel(r1, k);
    const Complex g2 = field_kernel(r2, k);
    sum_re = sum_re + n.weight * (g1.re + g2.re);
    sum_im = sum_im + n.weight * (g1.im + g2.im);
    return {(sum_re + Real(0)) * piece.length, sum_im * piece.length};
  }
  if (begin == 1) {
    // The 4-point rule, likewise.
    const FieldRuleNode& n1 = rules.node[1];
    const FieldRuleNode& n2 = rules.node[2];
    const Real r1 = field_sample_distance(a, diff, n1.t1, piece);
    const Real r2 = field_sample_distance(a, diff, n1.t2, piece);
    const Real r3 = field_sample_distance(a, diff, n2.t1, piece);
    const Real r4 = field_sample_distance(a, diff, n2.t2, piece);
    const Complex g1 = field_kernel(r1, k);
    const Complex g2 = field_kernel(r2, k);
    sum_re = sum_re + n1.weight * (g1.re + g2.re);
    sum_im = sum_im + n1.weight * (g1.im + g2.im);
    const Complex g3 = field_kernel(r3, k);
    const Complex g4 = field_kernel(r4, k);
    sum_re = sum_re + n2.weight * (g3.re + g4.re);
    sum_im = sum_im + n2.weight * (g3.im + g4.im);
    return {(sum_re + Real(0)) * piece.length, sum_im * piece.length};
  }
  for (int j = begin; j < end; ++j) {
    const FieldRuleNode& n = rules.node[j];
    const Complex g1 = field_sample(a, diff, n.t1, piece, k);
    const Complex g2 = field_sample(a, diff, n.t2, piece, k);
    sum_re = sum_re + n.weight * (g1.re + g2.re);
    sum_im = sum_im + n.weight * (g1.im + g2.im);
  }
  return {(sum_re + Real(0)) * piece.length, sum_im * piece.length};
}

}  // namespace vorelix::analyzer::kernel_detail
