#include "analyzer/fields/far_field.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "analyzer/fields/ground_reflection.h"

namespace vorelix::analyzer {

namespace {

struct Direction {
  Real cos_theta, sin_theta, cos_phi, sin_phi;
  Real r_x, r_y;  // horizontal components of the unit vector to the observer
};

// The current-moment sum A, real and imaginary parts kept apart.
struct MomentSum {
  Complex x, y, z;
};

// The cosine and sine of the phase psi of a pulse centre, which both halves
// of the pulse share.
struct Phase {
  Real c = 1, s = 0;
};

Phase phase_of(Real psi) { return {std::cos(psi), std::sin(psi)}; }

// (I_re + j I_im) (cos psi + j sin psi), which both halves of a pulse share;
// each half's current is this times its factor f.
Complex phased_current(const Solution& solution, int pulse, Phase phase) {
  const Real current_re = solution.current_re[pulse];
  const Real current_im = solution.current_im[pulse];
  const Real c = phase.c;
  const Real s = phase.s;
  return {current_re * c - current_im * s, current_im * c + current_re * s};
}

// What a pulse centre sees of one direction, shared by the two halves: the
// phase of the centre, and over a finite ground the reflection at the point
// where the ray from the centre meets the ground.
struct CentreView {
  Phase phase;
  Reflection refl;
};

// The reflection coefficients of one direction for each medium, for the
// reflection points the radial screen does not reach.
struct UnscreenedReflections {
  std::array<Reflection, kMaxMedia + 1> by_medium;
  std::array<bool, kMaxMedia + 1> known{};
};

// The image pass over a finite ground: the reflection at the point where the
// ray from the centre meets the ground, and the phase of the mirrored centre
// in the surface of the medium found there.
CentreView reflected_centre_view(const Model& model, const SurfaceImpedances& impedances,
                                 const Direction& dir, Real x, Real y, Real z,
                                 UnscreenedReflections& shared) {
  const Real k = model.wave_number;
  CentreView v;
  const ReflectionPoint point =
      reflection_point(model, {x, y, z}, {dir.cos_theta, dir.sin_theta, dir.cos_phi, dir.sin_phi});
  if (point.screened) {
    v.refl = reflection_at(model, impedances, point, dir.cos_theta, dir.sin_theta);
  } else {
    if (!shared.known[point.medium]) {
      shared.by_medium[point.medium] =
          reflection_at(model, impedances, point, dir.cos_theta, dir.sin_theta);
      shared.known[point.medium] = true;
    }
    v.refl = shared.by_medium[point.medium];
  }
  const Real height = model.media[v.refl.medium].height;
  v.phase =
      phase_of(((x * dir.r_x) - ((z - (height * Real(2))) * dir.cos_theta) + (y * dir.r_y)) * k);
  return v;
}

// A half seen directly, or as an image in a perfectly conducting ground
// (sign -1).
void add_direct_half(Complex current, const FarFieldSources::Half& wire, Real sign,
                     bool ground_pulse, MomentSum& a) {
  const Complex j{current.re * wire.f, current.im * wire.f};
  if (ground_pulse) {
    // The horizontal moments of the half and its image cancel; the
    // vertical ones add.
    const Real w = Real(2) * wire.dir_z;
    a.z.re = a.z.re + w * j.re;
    a.z.im = a.z.im + w * j.im;
    return;
  }
  const Real wx = sign * wire.dir_x;
  const Real wy = sign * wire.dir_y;
  a.x.re = a.x.re + wx * j.re;
  a.x.im = a.x.im + wx * j.im;
  a.y.re = a.y.re + wy * j.re;
  a.y.im = a.y.im + wy * j.im;
  a.z.re = a.z.re + wire.dir_z * j.re;
  a.z.im = a.z.im + wire.dir_z * j.im;
}

// The image of a half over a ground of finite conductivity, mirrored in the
// surface of the medium found at the reflection point.  d = q - r_v of that
// reflection, shared by the pulse's two halves.
[[gnu::always_inline]] inline void add_reflected_half(const Direction& dir, const CentreView& view,
                                                      Complex current, Complex d,
                                                      const FarFieldSources::Half& wire,
                                                      MomentSum& a) {
  const Complex j{current.re * wire.f, current.im * wire.f};
  const Reflection& refl = view.refl;
  const Complex v{j.re * refl.r_v.re - j.im * refl.r_v.im, j.re * refl.r_v.im + j.im * refl.r_v.re};
  // Component of the wire direction along phi-hat.
  const Real t = wire.dir_x * (-dir.sin_phi) + wire.dir_y * dir.cos_phi;
  const Complex w{(j.re * d.re - j.im * d.im) * t, (j.re * d.im + j.im * d.re) * t};
  a.x.re = (a.x.re - (-dir.sin_phi) * w.re) - wire.dir_x * v.re;
  a.x.im = (a.x.im - (-dir.sin_phi) * w.im) - wire.dir_x * v.im;
  a.y.re = (a.y.re - dir.cos_phi * w.re) - wire.dir_y * v.re;
  a.y.im = (a.y.im - dir.cos_phi * w.im) - wire.dir_y * v.im;
  a.z.re = a.z.re + wire.dir_z * v.re;
  a.z.im = a.z.im + wire.dir_z * v.im;
}

}  // namespace

FarFieldSources far_field_sources(const Model& model, const Constants& constants) {
  FarFieldSources sources;
  sources.pulse_count = model.pulse_count;
  if (model.media_count != 0)
    sources.surface_impedances = fill_surface_impedances(model, constants);
  for (int p = 1; p <= model.pulse_count; ++p) {
    FarFieldSources::PulseSource& src = sources.pulses[p];
    src.ground = is_ground_pulse(model, p);
    const Point& c = model.points[centre_point(model, p)];
    src.x = c.x;
    src.y = c.y;
    src.z = c.z;
    for (int h = 1; h <= 2; ++h) {
      const int code = model.pulses[p].connection[h];
      const Wire& wire = model.wires[std::abs(code)];
      const Real sign = code > 0 ? Real(1) : (code < 0 ? Real(-1) : Real(0));
      const Real f = ((sign * wire.segment_length) * model.wave_number) * Real(0.5);
      // The half of a ground pulse that is its own segment's image.
      if (src.ground && f < 0) continue;
      src.half[src.half_count++] = {wire.dir_x, wire.dir_y, wire.dir_z, f};
    }
  }
  return sources;
}

FarField far_field(const Model& model, const Constants& constants, const Solution& solution,
                   Real theta_deg, Real phi_deg) {
  return far_field(model, constants, solution, far_field_sources(model, constants), theta_deg,
                   phi_deg);
}

FarField far_field(const Model& model, const Constants& constants, const Solution& solution,
                   const FarFieldSources& sources, Real theta_deg, Real phi_deg) {
  const Real phi = phi_deg * constants.deg_to_rad;
  const Real theta = theta_deg * constants.deg_to_rad;
  Direction dir;
  dir.sin_phi = std::sin(phi);
  dir.cos_phi = std::cos(phi);
  dir.sin_theta = std::sin(theta);
  dir.cos_theta = std::cos(theta);
  dir.r_x = (-(-dir.sin_theta)) * dir.cos_phi;
  dir.r_y = (-dir.sin_theta) * (-dir.sin_phi);
  const Real theta_hat_x = dir.cos_theta * dir.cos_phi;
  const Real theta_hat_y = dir.cos_theta * dir.sin_phi;
  const Real theta_hat_z = -dir.sin_theta;

  MomentSum a{};
  UnscreenedReflections shared;
  const int passes = over_ground(model) ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const Real sign = static_cast<Real>(image_sign(pass));
    if (sign > 0 || over_perfect_ground(model)) {
      for (int p = 1; p <= sources.pulse_count; ++p) {
        const FarFieldSources::PulseSource& src = sources.pulses[p];
        // A ground pulse's image is already part of its direct contribution.
        if (pass == 1 && src.ground) continue;
        const Phase phase =
            phase_of(((src.x * dir.r_x) + (src.y * dir.r_y) + ((src.z * sign) * dir.cos_theta)) *
                     model.wave_number);
        const Complex current = phased_current(solution, p, phase);
        // One or two halves.
        if (src.half_count > 0) add_direct_half(current, src.half[0], sign, src.ground, a);
        if (src.half_count > 1) add_direct_half(current, src.half[1], sign, src.ground, a);
      }
    } else {
      for (int p = 1; p <= sources.pulse_count; ++p) {
        const FarFieldSources::PulseSource& src = sources.pulses[p];
        if (src.ground) continue;
        const CentreView view = reflected_centre_view(model, sources.surface_impedances, dir, src.x,
                                                      src.y, src.z, shared);
        const Reflection& refl = view.refl;
        const Complex d{refl.q.re - refl.r_v.re, refl.q.im - refl.r_v.im};
        const Complex current = phased_current(solution, p, view.phase);
        if (src.half_count > 0) add_reflected_half(dir, view, current, d, src.half[0], a);
        if (src.half_count > 1) add_reflected_half(dir, view, current, d, src.half[1], a);
      }
    }
  }

  const Real k_ff = constants.far_field_constant;
  FarField field;
  field.e_theta.re = (a.x.im * theta_hat_x + a.y.im * theta_hat_y + a.z.im * theta_hat_z) * k_ff;
  field.e_theta.im = -(a.x.re * theta_hat_x + a.y.re * theta_hat_y + a.z.re * theta_hat_z) * k_ff;
  field.e_phi.re = (a.x.im * (-dir.sin_phi) + a.y.im * dir.cos_phi) * k_ff;
  field.e_phi.im = -(a.x.re * (-dir.sin_phi) + a.y.re * dir.cos_phi) * k_ff;
  return field;
}

}  // namespace vorelix::analyzer
