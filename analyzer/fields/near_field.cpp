#include "analyzer/fields/near_field.h"

#include <cmath>

#include "analyzer/solver/pulse_pieces.h"

namespace vorelix {

namespace {

// The wires and signs of the two halves of one pulse.
struct PulseHalves {
  int centre = 0;    // point on which the pulse is centred
  int wire1 = 0;     // wire of the first half (towards end one)
  int wire2 = 0;     // wire of the second half
  Real sign1 = 1;    // +1: the half runs along its wire's direction, -1 against
  Real sign2 = 1;
  Real zsign1 = 1;   // z factors: the signs again for a ground pulse, else 1
  Real zsign2 = 1;
  bool ground = false;
};

Real sign_of(int code) { return code > 0 ? Real(1) : (code < 0 ? Real(-1) : Real(0)); }

PulseHalves pulse_halves(const Model& model, int p) {
  const Pulse& pulse = model.pulses[p];
  PulseHalves h;
  h.centre = centre_point(model, p);
  h.wire1 = std::abs(pulse.connection[1]);
  h.wire2 = std::abs(pulse.connection[2]);
  h.sign1 = sign_of(pulse.connection[1]);
  h.sign2 = sign_of(pulse.connection[2]);
  h.ground = is_ground_pulse(model, p);
  if (h.ground) {
    h.zsign1 = h.sign1;
    h.zsign2 = h.sign2;
  }
  return h;
}

// The image signs whose terms a pulse contributes: the wire itself, and its
// image in a perfectly conducting ground unless the pulse already holds it.
int image_count(const Model& model, const PulseHalves& h) {
  return (model.environment < 0 && !h.ground) ? 2 : 1;
}

int image_sign(int index) { return index == 0 ? 1 : -1; }

struct VectorPotential {
  Complex x, y, z;
};

// The vector potential of one pulse of unit current at `point`, for image
// sign k: each half's potential integral along its wire's direction.  The z
// part carries k, so that under the image the horizontal parts reverse and
// the vertical part does not.
VectorPotential pulse_potential(const Model& model, const Constants& constants,
                                const PulseHalves& h, Vec3 point, int k) {
  const Real c = static_cast<Real>(h.centre);
  const Complex psi1 =
      psi_field_half_before(model, constants, point, c - Real(0.5), h.centre, h.wire1, k);
  const Complex psi2 =
      psi_field_half_after(model, constants, point, h.centre, c + Real(0.5), h.wire2, k);
  const Wire& w1 = model.wires[h.wire1];
  const Wire& w2 = model.wires[h.wire2];
  const Real kr = static_cast<Real>(k);
  VectorPotential a;
  a.x.re = w2.dir_x * h.sign2 * psi2.re + w1.dir_x * h.sign1 * psi1.re;
  a.x.im = w2.dir_x * h.sign2 * psi2.im + w1.dir_x * h.sign1 * psi1.im;
  a.y.re = w2.dir_y * h.sign2 * psi2.re + w1.dir_y * h.sign1 * psi1.re;
  a.y.im = w2.dir_y * h.sign2 * psi2.im + w1.dir_y * h.sign1 * psi1.im;
  a.z.re = kr * (w2.dir_z * h.zsign2 * h.sign2 * psi2.re + w1.dir_z * h.zsign1 * h.sign1 * psi1.re);
  a.z.im = kr * (w2.dir_z * h.zsign2 * h.sign2 * psi2.im + w1.dir_z * h.zsign1 * h.sign1 * psi1.im);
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

PotentialSum potential_sum(const Model& model, const Constants& constants,
                           const Solution& solution, Vec3 point) {
  PotentialSum sum;
  for (int p = 1; p <= model.pulse_count; ++p) {
    const PulseHalves h = pulse_halves(model, p);
    const Complex current = pulse_current(solution, p);
    const int images = image_count(model, h);
    for (int i = 0; i < images; ++i) {
      const int k = image_sign(i);
      const VectorPotential a = pulse_potential(model, constants, h, point, k);
      const Real kr = static_cast<Real>(k);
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

Complex near_electric_component(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point, int axis) {
  const Real delta = model.difference_step;
  // The difference vector: 2 delta along the axis.
  Vec3 d;
  coordinate(d, axis) = 2 * delta;

  Complex s;
  for (int p = 1; p <= model.pulse_count; ++p) {
    const PulseHalves h = pulse_halves(model, p);
    const Complex current = pulse_current(solution, p);
    const Real length1 = model.wires[h.wire1].segment_length;
    const Real length2 = model.wires[h.wire2].segment_length;
    Complex phi;
    const int images = image_count(model, h);
    for (int i = 0; i < images; ++i) {
      const int k = image_sign(i);
      const VectorPotential a = pulse_potential(model, constants, h, point, k);
      // k^2 delta times the axis component of the vector potential.
      const Real v_re = model.half_k_squared * (a.x.re * d.x + a.y.re * d.y + a.z.re * d.z);
      const Real v_im = model.half_k_squared * (a.x.im * d.x + a.y.im * d.y + a.z.im * d.z);
      // The charge of each segment seen from delta/2 on either side of the
      // point: the segment before the centre carries +I / length, the one
      // after it -I / length.
      const Complex before_plus = psi_field_segment(model, constants, point, d, Real(0.5),
                                                    h.centre - 1, h.centre, h.wire1, k);
      const Complex before_minus = psi_field_segment(model, constants, point, d, Real(-0.5),
                                                     h.centre - 1, h.centre, h.wire1, k);
      const Complex after_minus = psi_field_segment(model, constants, point, d, Real(-0.5),
                                                    h.centre, h.centre + 1, h.wire2, k);
      const Complex after_plus = psi_field_segment(model, constants, point, d, Real(0.5),
                                                   h.centre, h.centre + 1, h.wire2, k);
      const Real q_re =
          (before_plus.re - before_minus.re) / length1 + (after_minus.re - after_plus.re) / length2;
      const Real q_im =
          (before_plus.im - before_minus.im) / length1 + (after_minus.im - after_plus.im) / length2;
      const Real kr = static_cast<Real>(k);
      phi.re = phi.re + kr * (q_re + v_re);
      phi.im = phi.im + kr * (q_im + v_im);
    }
    s.re = s.re + (current.re * phi.re - current.im * phi.im);
    s.im = s.im + (current.re * phi.im + current.im * phi.re);
  }
  // -j (M / delta) S.
  const Real m = model.impedance_scale;
  return {m * s.im / delta, -m * s.re / delta};
}

FieldVector near_electric_field(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point) {
  FieldVector e;
  for (int axis = 0; axis < 3; ++axis) {
    e.component[axis] = near_electric_component(model, constants, solution, point, axis);
  }
  return e;
}

FieldVector near_magnetic_field(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point) {
  const Real half_step = model.difference_step / 2;
  Complex hx, hy, hz;
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 minus = point;
    Vec3 plus = point;
    coordinate(minus, axis) = coordinate(minus, axis) - half_step;
    coordinate(plus, axis) = coordinate(plus, axis) + half_step;
    const PotentialSum am = potential_sum(model, constants, solution, minus);
    const PotentialSum ap = potential_sum(model, constants, solution, plus);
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
  Real scale = std::sqrt(power_level / total_power);
  // A tiny input power: the quotient overflows, the quotient of the roots not.
  if (!std::isfinite(scale)) scale = std::sqrt(power_level) / std::sqrt(total_power);
  if (kind == FieldKind::magnetic) {
    scale = scale / (model.difference_step * constants.pi);
    scale = scale * Real(0.25);
  }
  return scale;
}

Real peak_field(const Constants& constants, const std::array<MagnitudePhase, 3>& components) {
  Real sum_mm = 0;
  Real sum_cos = 0;
  Real sum_sin = 0;
  for (const MagnitudePhase& c : components) {
    const Real m2 = c.magnitude * c.magnitude;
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

}  // namespace vorelix
