#include "analyzer/fields/near_field.h"

#include <cmath>
#include <cstring>

#include "analyzer/fields/field_scale.h"
#include "analyzer/solver/kernel_integral_inline.h"

namespace vorelix::analyzer {

namespace {

Real sign_of(int code) { return code > 0 ? Real(1) : (code < 0 ? Real(-1) : Real(0)); }

// Index of a segment piece in the sources' list, added if it is not there.
int segment_index(NearFieldSources& sources, const Model& model, int n, int wire, int k) {
  for (int s = 0; s < sources.segment_count; ++s) {
    const FieldPiece& piece = sources.segments[s];
    if (sources.segment_start[s] == n && piece.wire == wire && piece.image_sign == k) return s;
  }
  const int s = sources.segment_count++;
  sources.segments[s] = field_segment_piece(model, n, n + 1, wire, k);
  sources.segment_start[s] = n;
  return s;
}

// Index of an end point in a list of distinct points, added if it is not
// there.  Points are the same when their bits are (a zero keeps its sign).
int end_point_index(Vec3* points, int& count, Vec3 v) {
  for (int j = 0; j < count; ++j) {
    if (std::memcmp(&points[j], &v, sizeof(Vec3)) == 0) return j;
  }
  points[count] = v;
  return count++;
}

// A piece for the field-point quadrature: its end points listed in
// `points`, the samples run from the end of an image piece.
FieldQuadPiece quad_piece(const Model& model, const FieldPiece& piece, Vec3* points, int& count) {
  const int start = end_point_index(points, count, piece.start);
  const int end = end_point_index(points, count, piece.end);
  return piece.image_sign >= 0
             ? kernel_detail::field_quad_piece(model, start, end, piece.fraction, piece.wire)
             : kernel_detail::field_quad_piece(model, end, start, piece.fraction, piece.wire);
}

// The integrals of `count` pieces from one observation point, whose end
// points are `points`.
//
// Most pieces seen from a field point take the 2-point rule.  Their samples
// are worked in stages over all of them (the distances, then the sines and
// cosines, then the quotients, then each piece's sums) rather than piece by
// piece: every value gets exactly the operations of the kernel integral, in
// the same order, but independent samples stand side by side, so that the
// processor overlaps them and the compiler can use its vector instructions
// for the square roots and quotients.  The pieces near the point (the
// longer rules), and a piece with a sample on the observation point itself
// (a wire without radius), take the kernel integral one by one.
void integrate_pieces(const Model& model, const FieldRules& rules, const FieldQuadPiece* pieces,
                      int count, const Vec3* points, int point_count, Vec3 observation,
                      Complex* psi) {
  kernel_detail::RelativePoint rel[NearFieldSources::kMaxEndPoints];
  kernel_detail::relative_points(points, point_count, observation, rel);
  const Real k = model.wave_number;
  const FieldRuleNode& node = rules.node[0];

  constexpr int kMaxPieces = NearFieldSources::kMaxHalves > NearFieldSources::kMaxSegments
                                 ? NearFieldSources::kMaxHalves
                                 : NearFieldSources::kMaxSegments;
  int batched[kMaxPieces];    // the piece of each 2-point entry
  Real sums[2 * kMaxPieces];  // squared distances (plus the radius squared)
  int m = 0;
  for (int n = 0; n < count; ++n) {
    const FieldQuadPiece& piece = pieces[n];
    const kernel_detail::RelativePoint& from = rel[piece.first];
    const kernel_detail::RelativePoint& to = rel[piece.last];
    const Real rho = (from.distance + to.distance) / piece.segment_length;
    if (rho <= kernel_detail::kFourPointLimit) {
      psi[n] = kernel_detail::integrate_field_piece(piece, rel, rules, k);
      continue;
    }
    const Vec3 a{from.x, from.y, from.z};
    const Vec3 diff{to.x - a.x, to.y - a.y, to.z - a.z};
    const Real sum[2] = {kernel_detail::field_sample_squared(a, diff, node.t1, piece),
                         kernel_detail::field_sample_squared(a, diff, node.t2, piece)};
    if (!(sum[0] > 0 && sum[1] > 0)) {
      psi[n] = kernel_detail::integrate_field_piece(piece, rel, rules, k);
      continue;
    }
    batched[m] = n;
    sums[2 * m] = sum[0];
    sums[2 * m + 1] = sum[1];
    ++m;
  }
  // The kernel samples: cos(kR) / R and -sin(kR) / R.
  Real r[2 * kMaxPieces];
  Real g_re[2 * kMaxPieces];
  Real g_im[2 * kMaxPieces];
  const int samples = 2 * m;
  for (int j = 0; j < samples; ++j) r[j] = std::sqrt(sums[j]);
  for (int j = 0; j < samples; ++j) {
    const Real kr = k * r[j];
    g_re[j] = std::cos(kr);
    g_im[j] = std::sin(kr);
  }
  for (int j = 0; j < samples; ++j) {
    g_re[j] = Real(0) + g_re[j] / r[j];
    g_im[j] = -g_im[j] / r[j];
  }
  for (int e = 0; e < m; ++e) {
    const Real sum_re = Real(0) + node.weight * (g_re[2 * e] + g_re[2 * e + 1]);
    const Real sum_im = Real(0) + node.weight * (g_im[2 * e] + g_im[2 * e + 1]);
    const Real length = pieces[batched[e]].length;
    psi[batched[e]] = {(sum_re + Real(0)) * length, sum_im * length};
  }
}

// The integrals of every half piece from one observation point.
void integrate_halves(const Model& model, const FieldRules& rules, const NearFieldSources& sources,
                      Vec3 observation, Complex* psi) {
  integrate_pieces(model, rules, sources.half_pieces.data(), sources.half_count,
                   sources.half_points.data(), sources.half_point_count, observation, psi);
}

struct VectorPotential {
  Complex x, y, z;
};

// The vector potential of one pulse of unit current at `point`, for image
// index i (sign k): each half's potential integral along its wire's
// direction.  The z part carries k, so that under the image the horizontal
// parts reverse and the vertical part does not.
VectorPotential pulse_potential(const NearFieldSources::PulseSource& src, const Complex* psi,
                                int i) {
  const Complex psi1 = psi[src.first_half + 2 * i];
  const Complex psi2 = psi[src.first_half + 2 * i + 1];
  const Real kr = static_cast<Real>(image_sign(i));
  VectorPotential a;
  a.x.re = src.x2 * psi2.re + src.x1 * psi1.re;
  a.x.im = src.x2 * psi2.im + src.x1 * psi1.im;
  a.y.re = src.y2 * psi2.re + src.y1 * psi1.re;
  a.y.im = src.y2 * psi2.im + src.y1 * psi1.im;
  a.z.re = kr * (src.z2 * psi2.re + src.z1 * psi1.re);
  a.z.im = kr * (src.z2 * psi2.im + src.z1 * psi1.im);
  return a;
}

Complex pulse_current(const Solution& solution, int p) {
  return {solution.current_re[p], solution.current_im[p]};
}

Real& coordinate(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Six real sums: the summed vector potential of all pulses and images.
struct PotentialSum {
  Complex x, y, z;
};

PotentialSum potential_sum(const Model& model, const FieldRules& rules, const Solution& solution,
                           const NearFieldSources& sources, Vec3 point) {
  Complex psi[NearFieldSources::kMaxHalves];
  integrate_halves(model, rules, sources, point, psi);
  PotentialSum sum;
  for (int p = 1; p <= sources.pulse_count; ++p) {
    const NearFieldSources::PulseSource& src = sources.pulses[p];
    const Complex current = pulse_current(solution, p);
    for (int i = 0; i < src.images; ++i) {
      const VectorPotential a = pulse_potential(src, psi, i);
      const Real kr = static_cast<Real>(image_sign(i));
      const Real ire = kr * current.re;
      const Real iim = kr * current.im;
      sum.x.re = sum.x.re + (ire * a.x.re - iim * a.x.im);
      sum.x.im = sum.x.im + (ire * a.x.im + iim * a.x.re);
      sum.y.re = sum.y.re + (ire * a.y.re - iim * a.y.im);
      sum.y.im = sum.y.im + (ire * a.y.im + iim * a.y.re);
      sum.z.re = sum.z.re + (ire * a.z.re - iim * a.z.im);
      sum.z.im = sum.z.im + (ire * a.z.im + iim * a.z.re);
    }
  }
  return sum;
}

}  // namespace

NearFieldSources near_field_sources(const Model& model) {
  NearFieldSources sources;
  sources.pulse_count = model.pulse_count;
  for (int p = 1; p <= model.pulse_count; ++p) {
    const Pulse& pulse = model.pulses[p];
    NearFieldSources::PulseSource& src = sources.pulses[p];
    const int centre = centre_point(model, p);
    const int wire1 = std::abs(pulse.connection[1]);
    const int wire2 = std::abs(pulse.connection[2]);
    // +1: the half runs along its wire's direction, -1 against; the z
    // factors carry the sign again for a ground pulse.
    const Real sign1 = sign_of(pulse.connection[1]);
    const Real sign2 = sign_of(pulse.connection[2]);
    const bool ground = is_ground_pulse(model, p);
    const Real zsign1 = ground ? sign1 : Real(1);
    const Real zsign2 = ground ? sign2 : Real(1);
    const Wire& w1 = model.wires[wire1];
    const Wire& w2 = model.wires[wire2];
    src.length1 = w1.segment_length;
    src.length2 = w2.segment_length;
    src.x1 = w1.dir_x * sign1;
    src.y1 = w1.dir_y * sign1;
    src.z1 = w1.dir_z * zsign1 * sign1;
    src.x2 = w2.dir_x * sign2;
    src.y2 = w2.dir_y * sign2;
    src.z2 = w2.dir_z * zsign2 * sign2;
    // The wire itself, and its image in a perfectly conducting ground unless
    // the pulse already holds it.
    src.images = (model.environment < 0 && !ground) ? 2 : 1;
    const Real c = static_cast<Real>(centre);
    for (int i = 0; i < src.images; ++i) {
      const int k = image_sign(i);
      src.before[i] = field_half_before_piece(model, c - Real(0.5), centre, wire1, k);
      src.after[i] = field_half_after_piece(model, centre, c + Real(0.5), wire2, k);
      src.before_segment[i] = segment_index(sources, model, centre - 1, wire1, k);
      src.after_segment[i] = segment_index(sources, model, centre, wire2, k);
    }
    src.first_half = sources.half_count;
    for (int i = 0; i < src.images; ++i) {
      sources.half_pieces[sources.half_count++] =
          quad_piece(model, src.before[i], sources.half_points.data(), sources.half_point_count);
      sources.half_pieces[sources.half_count++] =
          quad_piece(model, src.after[i], sources.half_points.data(), sources.half_point_count);
    }
  }
  for (int n = 0; n < sources.segment_count; ++n) {
    sources.segment_pieces[n] = quad_piece(
        model, sources.segments[n], sources.segment_points.data(), sources.segment_point_count);
  }
  return sources;
}

FieldVector near_electric_field(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point) {
  return near_electric_field(model, constants, solution, near_field_sources(model), point);
}

FieldVector near_electric_field(const Model& model, const Constants& constants,
                                const Solution& solution, const NearFieldSources& sources,
                                Vec3 point) {
  const FieldRules rules = kernel_detail::field_rules(constants);
  const Real delta = model.difference_step;
  // The difference vectors: 2 delta along each axis.
  std::array<Vec3, 3> d{};
  for (int axis = 0; axis < 3; ++axis) coordinate(d[axis], axis) = 2 * delta;

  // The charge of every segment seen from delta/2 on either side of the
  // point along each axis, once for the two pulses that own the segment:
  // re and im from + delta/2, then from - delta/2, for x, y and z.
  Real charge[NearFieldSources::kMaxSegments][12];
  Complex psi[NearFieldSources::kMaxSegments];
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const Vec3 observation =
          offset_field_point(point, d[axis], side == 0 ? Real(0.5) : Real(-0.5));
      integrate_pieces(model, rules, sources.segment_pieces.data(), sources.segment_count,
                       sources.segment_points.data(), sources.segment_point_count, observation,
                       psi);
      for (int n = 0; n < sources.segment_count; ++n) {
        charge[n][4 * axis + 2 * side] = psi[n].re;
        charge[n][4 * axis + 2 * side + 1] = psi[n].im;
      }
    }
  }
  Complex half_psi[NearFieldSources::kMaxHalves];
  integrate_halves(model, rules, sources, point, half_psi);

  std::array<Complex, 3> s{};
  for (int p = 1; p <= sources.pulse_count; ++p) {
    const NearFieldSources::PulseSource& src = sources.pulses[p];
    const Complex current = pulse_current(solution, p);
    const Real length1 = src.length1;
    const Real length2 = src.length2;
    std::array<Complex, 3> phi{};
    for (int i = 0; i < src.images; ++i) {
      // The vector potential at the point is the same for the three axes.
      const VectorPotential a = pulse_potential(src, half_psi, i);
      // The segment before the centre carries +I / length, the one after it
      // -I / length.
      const Real* before = charge[src.before_segment[i]];
      const Real* after = charge[src.after_segment[i]];
      const Real kr = static_cast<Real>(image_sign(i));
      for (int axis = 0; axis < 3; ++axis) {
        const Vec3& da = d[axis];
        // k^2 delta times the axis component of the vector potential.
        const Real v_re = model.half_k_squared * (a.x.re * da.x + a.y.re * da.y + a.z.re * da.z);
        const Real v_im = model.half_k_squared * (a.x.im * da.x + a.y.im * da.y + a.z.im * da.z);
        const Real* b = before + 4 * axis;
        const Real* f = after + 4 * axis;
        // b: plus re, plus im, minus re, minus im; f likewise.
        const Real q_re = (b[0] - b[2]) / length1 + (f[2] - f[0]) / length2;
        const Real q_im = (b[1] - b[3]) / length1 + (f[3] - f[1]) / length2;
        phi[axis].re = phi[axis].re + kr * (q_re + v_re);
        phi[axis].im = phi[axis].im + kr * (q_im + v_im);
      }
    }
    for (int axis = 0; axis < 3; ++axis) {
      s[axis].re = s[axis].re + (current.re * phi[axis].re - current.im * phi[axis].im);
      s[axis].im = s[axis].im + (current.re * phi[axis].im + current.im * phi[axis].re);
    }
  }
  // -j (M / delta) S.
  const Real m = model.impedance_scale;
  FieldVector e;
  for (int axis = 0; axis < 3; ++axis) {
    e.component[axis] = {m * s[axis].im / delta, -m * s[axis].re / delta};
  }
  return e;
}

FieldVector near_magnetic_field(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point) {
  return near_magnetic_field(model, constants, solution, near_field_sources(model), point);
}

FieldVector near_magnetic_field(const Model& model, const Constants& constants,
                                const Solution& solution, const NearFieldSources& sources,
                                Vec3 point) {
  const FieldRules rules = kernel_detail::field_rules(constants);
  const Real half_step = model.difference_step / 2;
  Complex hx, hy, hz;
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 minus = point;
    Vec3 plus = point;
    coordinate(minus, axis) = coordinate(minus, axis) - half_step;
    coordinate(plus, axis) = coordinate(plus, axis) + half_step;
    const PotentialSum am = potential_sum(model, rules, solution, sources, minus);
    const PotentialSum ap = potential_sum(model, rules, solution, sources, plus);
    if (axis == 0) {
      // d/dx: -dAz/dx into Hy, +dAy/dx into Hz.
      hy.re = am.z.re - ap.z.re;
      hy.im = am.z.im - ap.z.im;
      hz.re = ap.y.re - am.y.re;
      hz.im = ap.y.im - am.y.im;
    } else if (axis == 1) {
      // d/dy: +dAz/dy into Hx, -dAx/dy into Hz.
      hx.re = ap.z.re - am.z.re;
      hx.im = ap.z.im - am.z.im;
      hz.re = hz.re - ap.x.re + am.x.re;
      hz.im = hz.im - ap.x.im + am.x.im;
    } else {
      // d/dz: -dAy/dz into Hx, +dAx/dz into Hy.
      hx.re = hx.re - ap.y.re + am.y.re;
      hx.im = hx.im - ap.y.im + am.y.im;
      hy.re = hy.re - am.x.re + ap.x.re;
      hy.im = hy.im - am.x.im + ap.x.im;
    }
  }
  FieldVector h;
  h.component = {hx, hy, hz};
  return h;
}

Real near_field_scale(const Model& model, const Constants& constants, FieldKind kind,
                      Real power_level, Real total_power) {
  Real scale = field_scale(power_level, total_power);
  if (kind == FieldKind::magnetic) {
    scale = scale / (model.difference_step * constants.pi);
    scale = scale * Real(0.25);
  }
  return scale;
}

namespace {

// The peak from the magnitudes divided by `scale`, in units of `scale`.
Real unit_peak(const Constants& constants, const std::array<MagnitudePhase, 3>& components,
               Real scale) {
  Real sum_mm = 0;
  Real sum_cos = 0;
  Real sum_sin = 0;
  for (const MagnitudePhase& c : components) {
    const Real m = scale == 1 ? c.magnitude : c.magnitude / scale;
    const Real m2 = m * m;
    const Real angle = c.phase * constants.deg_to_rad;
    sum_mm = sum_mm + m2;
    sum_cos = sum_cos + m2 * std::cos(2 * angle);
    sum_sin = sum_sin + m2 * std::sin(2 * angle);
  }
  // The squares of the sums are fourth powers of the field: beyond about
  // 1E9 they overflow, their root does not.
  const Real squares = sum_cos * sum_cos + sum_sin * sum_sin;
  const Real root = std::isfinite(squares) ? std::sqrt(squares) : std::hypot(sum_cos, sum_sin);
  return std::sqrt(sum_mm * Real(0.5) + root * Real(0.5));
}

// Below it the fourth powers of the field fall among the subnormal numbers
// of single precision and lose their digits (a source of some 3E-11 V and
// less): the peak of a single component of magnitude m would come out
// m / sqrt(2).
constexpr Real kSmallestUnscaledSquares = 1E-14f;

}  // namespace

Real peak_field(const Constants& constants, const std::array<MagnitudePhase, 3>& components) {
  Real sum_mm = 0;
  Real largest = 0;
  for (const MagnitudePhase& c : components) {
    sum_mm = sum_mm + c.magnitude * c.magnitude;
    largest = std::fmax(largest, c.magnitude);
  }
  if (largest == 0) return 0;
  // Ordinary fields keep the arithmetic (and the digits) they always had;
  // weak ones are scaled to their largest component before the powers.
  if (sum_mm >= kSmallestUnscaledSquares) return unit_peak(constants, components, 1);
  return largest * unit_peak(constants, components, largest);
}

}  // namespace vorelix::analyzer
