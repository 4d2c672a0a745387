#include "analyzer/fields/ground_reflection.h"

#include <cmath>

namespace vorelix::analyzer {

namespace {

// Component-wise single-precision products and quotients, in the order the
// reflection formulas are written.
Complex multiply(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// A denominator that vanishes in single precision occurs below the horizon
// over a medium that cannot be told from air (whose reflection is 0), and for
// a radial screen over a ground of zero impedance (whose parallel impedance
// is 0): the quotient is 0 in both.
Complex divide(Complex a, Complex b) {
  const Real denominator = b.re * b.re + b.im * b.im;
  if (denominator == 0) return {0, 0};
  return {(a.re * b.re + a.im * b.im) / denominator, (a.im * b.re - a.re * b.im) / denominator};
}

}  // namespace

Complex complex_sqrt(Real a, Real b) {
  const Real squares = a * a + b * b;
  // Parts beyond about 1E19 square to infinity, and the modulus of parts
  // near the largest single-precision value overflows; the root does not,
  // so it is formed in double precision then.
  const Real t = std::isfinite(squares)
                     ? std::sqrt((std::fabs(a) + std::sqrt(squares)) * Real(0.5))
                     : static_cast<Real>(
                           std::sqrt((std::fabs(static_cast<double>(a)) +
                                      std::hypot(static_cast<double>(a), static_cast<double>(b))) *
                                     0.5));
  if (t == 0) return {0, 0};
  const Real u = (std::fabs(b) * Real(0.5)) / t;
  Complex root = a >= 0 ? Complex{t, u} : Complex{u, t};
  if (b < 0) root.im = -root.im;
  return root;
}

Complex surface_impedance(const Constants& constants, Real frequency_mhz, Real rel_permittivity,
                          Real conductivity) {
  // b = -sigma / (omega eps0) with eps0 = 8.85E-12 F/m and omega in MHz.
  const Real a = rel_permittivity;
  const Real b = ((-conductivity) / (frequency_mhz * constants.pi)) * Real(56497.1758);
  // A conductivity beyond single precision at this frequency: the limit of
  // a perfect conductor.
  if (!std::isfinite(b)) return {0, 0};
  const Complex root = complex_sqrt(a, b);
  const Real modulus_squared = root.re * root.re + root.im * root.im;
  if (modulus_squared == 0) return {kDegenerateSurfaceImpedance, 0};
  return {root.re / modulus_squared, -root.im / modulus_squared};
}

SurfaceImpedances fill_surface_impedances(const Model& model, const Constants& constants) {
  SurfaceImpedances impedances;
  for (int m = 1; m <= model.media_count; ++m) {
    const Medium& medium = model.media[m];
    impedances.medium[m] = surface_impedance(constants, model.frequency_mhz,
                                             medium.rel_permittivity, medium.conductivity);
  }
  return impedances;
}

ReflectionPoint reflection_point(const Model& model, Point centre, const RayAngles& ray) {
  // Horizontal distance from the pulse's foot to the reflection point on z = 0.
  const Real d =
      ray.cos_theta == 0 ? Real(100000) : ((-centre.z) * (-ray.sin_theta)) / ray.cos_theta;
  const Real x_r = d * ray.cos_phi + centre.x;
  const Real y_r = centre.y - d * (-ray.sin_phi);

  Real rho = x_r;
  if (model.boundary_type != 1) {
    const Real r_squared = x_r * x_r + y_r * y_r;
    rho = r_squared == 0 ? Real(0) : std::sqrt(r_squared);
  }

  ReflectionPoint point;
  point.rho = rho;
  point.medium = model.media_count;
  for (int m = model.media_count; m >= 1; --m) {
    if (model.media[m].interface >= rho) point.medium = m;
  }
  point.screened =
      model.radial_count != 0 && model.media[1].interface >= rho && model.radial_radius != 0;
  return point;
}

Reflection reflection_at(const Model& model, const SurfaceImpedances& impedances,
                         const ReflectionPoint& point, Real cos_theta, Real sin_theta) {
  Reflection result;
  result.medium = point.medium;
  Complex zs = impedances.medium[result.medium];

  if (point.screened) {
    // The radial screen's reactance jX, in parallel with the ground.
    const Real rho = point.rho;
    const Real n = model.radial_count;
    const Real spread = n * model.radial_radius;
    const Real rho_screen = spread + rho;
    const Real x_screen = ((std::log(rho_screen / spread) / n) * model.wave_number) * rho_screen;
    const Complex numerator{-x_screen * zs.im, x_screen * zs.re};
    const Complex denominator{zs.re, zs.im + x_screen};
    zs = divide(numerator, denominator);
  }

  const Real sin_squared = sin_theta * sin_theta;
  const Complex s = complex_sqrt(Real(1) - (zs.re * zs.re - zs.im * zs.im) * sin_squared,
                                 -(Real(2) * zs.re * zs.im) * sin_squared);
  const Complex zs_s = multiply(zs, s);
  result.r_v = divide({cos_theta - zs_s.re, -zs_s.im}, {cos_theta + zs_s.re, zs_s.im});
  const Complex zs_cos{zs.re * cos_theta, zs.im * cos_theta};
  result.q = divide({s.re - zs_cos.re, s.im - zs_cos.im}, {s.re + zs_cos.re, s.im + zs_cos.im});
  return result;
}

Reflection ground_reflection(const Model& model, const SurfaceImpedances& impedances, Point centre,
                             const RayAngles& ray) {
  return reflection_at(model, impedances, reflection_point(model, centre, ray), ray.cos_theta,
                       ray.sin_theta);
}

}  // namespace vorelix::analyzer
