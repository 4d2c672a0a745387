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

namespace {

// The charge integrals of one segment (from point n to point n + 1 of one
// wire, one image sign) seen from delta/2 on either side of the field point
// along each axis.  A segment inside a wire belongs to two pulses (the after
// half of one, the before half of the next): both read the same values.
struct SegmentCharge {
  std::array<Complex, 3> plus;   // seen from the point + delta/2 along the axis
  std::array<Complex, 3> minus;  // seen from the point - delta/2
};

class SegmentCharges {
 public:
  SegmentCharges(const Model& model, const Constants& constants, Vec3 point,
                 const std::array<Vec3, 3>& d)
      : model_(model), constants_(constants), point_(point), d_(d) {}

  const SegmentCharge& get(int n, int wire, int k) {
    const int slot = (k > 0 ? 0 : kMaxPoints + 1) + n;
    if (wire_[slot] != wire) {
      SegmentCharge& c = charge_[slot];
      for (int axis = 0; axis < 3; ++axis) {
        c.plus[axis] =
            psi_field_segment(model_, constants_, point_, d_[axis], Real(0.5), n, n + 1, wire, k);
        c.minus[axis] =
            psi_field_segment(model_, constants_, point_, d_[axis], Real(-0.5), n, n + 1, wire, k);
      }
      wire_[slot] = wire;
    }
    return charge_[slot];
  }

 private:
  const Model& model_;
  const Constants& constants_;
  Vec3 point_;
  const std::array<Vec3, 3>& d_;
  // The wire whose segment a slot holds, 0 for none (wires count from 1).
  std::array<int, 2 * (kMaxPoints + 1)> wire_{};
  std::array<SegmentCharge, 2 * (kMaxPoints + 1)> charge_;
};

}  // namespace

Complex near_electric_component(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point, int axis) {
  return near_electric_field(model, constants, solution, point).component[axis];
}

FieldVector near_electric_field(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point) {
  const Real delta = model.difference_step;
  // The difference vectors: 2 delta along each axis.
  std::array<Vec3, 3> d{};
  for (int axis = 0; axis < 3; ++axis) coordinate(d[axis], axis) = 2 * delta;
  SegmentCharges charges(model, constants, point, d);

  std::array<Complex, 3> s{};
  for (int p = 1; p <= model.pulse_count; ++p) {
    const PulseHalves h = pulse_halves(model, p);
    const Complex current = pulse_current(solution, p);
    const Real length1 = model.wires[h.wire1].segment_length;
    const Real length2 = model.wires[h.wire2].segment_length;
    std::array<Complex, 3> phi{};
    const int images = image_count(model, h);
    for (int i = 0; i < images; ++i) {
      const int k = image_sign(i);
      // The vector potential at the point is the same for the three axes.
      const VectorPotential a = pulse_potential(model, constants, h, point, k);
      // The charge of each segment seen from delta/2 on either side of the
      // point: the segment before the centre carries +I / length, the one
      // after it -I / length.
      const SegmentCharge& before = charges.get(h.centre - 1, h.wire1, k);
      const SegmentCharge& after = charges.get(h.centre, h.wire2, k);
      const Real kr = static_cast<Real>(k);
      for (int axis = 0; axis < 3; ++axis) {
        const Vec3& da = d[axis];
        // k^2 delta times the axis component of the vector potential.
        const Real v_re = model.half_k_squared * (a.x.re * da.x + a.y.re * da.y + a.z.re * da.z);
        const Real v_im = model.half_k_squared * (a.x.im * da.x + a.y.im * da.y + a.z.im * da.z);
        const Complex before_plus = before.plus[axis];
        const Complex before_minus = before.minus[axis];
        const Complex after_minus = after.minus[axis];
        const Complex after_plus = after.plus[axis];
        const Real q_re = (before_plus.re - before_minus.re) / length1 +
                          (after_minus.re - after_plus.re) / length2;
        const Real q_im = (before_plus.im - before_minus.im) / length1 +
                          (after_minus.im - after_plus.im) / length2;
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
  return std::sqrt(sum_mm * Real(0.5) +
                   std::sqrt(sum_cos * sum_cos + sum_sin * sum_sin) * Real(0.5));
}

}  // namespace vorelix
