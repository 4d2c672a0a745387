#include "analyzer/fields/ground_reflection.h"

#include <cmath>
#include <complex>

#include <gtest/gtest.h>

namespace vorelix::analyzer {
namespace {

using Cd = std::complex<double>;

// Textbook Fresnel coefficients of a half-space of complex relative
// permittivity eps: R_v for the field in the plane of incidence, R_h for the
// field normal to it.  The system's Q is -R_h.
Cd fresnel_v(Cd eps, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  const Cd root = std::sqrt(eps - s * s);
  return (eps * c - root) / (eps * c + root);
}
Cd fresnel_h(Cd eps, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  const Cd root = std::sqrt(eps - s * s);
  return (c - root) / (c + root);
}

// Complex permittivity eps_r - j sigma / (omega eps0), eps0 = 8.85E-12.
Cd permittivity(double eps_r, double sigma, double mhz) {
  return {eps_r, -sigma / (2 * M_PI * mhz * 1e6 * 8.85e-12)};
}

Model ground_model(Real boundary_type, std::initializer_list<Medium> media) {
  Model model;
  model.frequency_mhz = 30;
  model.wave_number = Real(2 * M_PI * 30 / 299.8);
  model.environment = -1;
  model.boundary_type = boundary_type;
  for (const Medium& m : media) model.media[++model.media_count] = m;
  return model;
}

Medium medium(Real eps, Real sigma, Real interface, Real height = 0) {
  Medium m;
  m.rel_permittivity = eps;
  m.conductivity = sigma;
  m.interface = interface;
  m.height = height;
  return m;
}

TEST(ComplexSqrt, GivesThePrincipalRoot) {
  struct Case {
    Real a, b, c, d;
  };
  const Case cases[] = {{-4, 0, 0, 2}, {0, -2, 1, -1}, {3, 4, 2, 1},
                        {0, 0, 0, 0},  {4, 0, 2, 0},   {-3, -4, 1, -2}};
  for (const Case& k : cases) {
    const Complex r = complex_sqrt(k.a, k.b);
    EXPECT_NEAR(r.re, k.c, 1e-6f) << k.a << " " << k.b;
    EXPECT_NEAR(r.im, k.d, 1e-6f) << k.a << " " << k.b;
  }
}

TEST(ComplexSqrt, ArgumentsTooSmallToSquareGiveZeroRatherThanInfinity) {
  // A purely imaginary argument whose square underflows to 0: the root is
  // taken as 0 rather than dividing by it (its true value, about 1E-15, is
  // far below anything a reflection coefficient can show).
  for (const Complex& z : {Complex{0, 1e-30f}, Complex{0, -1e-23f}}) {
    const Complex r = complex_sqrt(z.re, z.im);
    EXPECT_EQ(r.re, 0.0f) << z.re << " " << z.im;
    EXPECT_EQ(r.im, 0.0f) << z.re << " " << z.im;
  }
}

TEST(ComplexSqrt, PartsWhoseSquaresOverflowGiveAFiniteRoot) {
  // sqrt(2E38 j) = 1E19 (1 + j).
  const Complex r = complex_sqrt(0, 2e38f);
  EXPECT_NEAR(r.re, 1e19f, 1e13f);
  EXPECT_NEAR(r.im, 1e19f, 1e13f);
  const Complex big = complex_sqrt(3e38f, -3e38f);
  EXPECT_TRUE(std::isfinite(big.re) && std::isfinite(big.im));
}

TEST(GroundReflection, MediaBeyondSinglePrecisionStayFinite) {
  const Constants constants = make_constants();
  // A conductivity whose ratio to the frequency overflows is the perfect
  // conductor's limit, zero surface impedance.
  const Complex z = surface_impedance(constants, 299.8f, 13, 3e38f);
  EXPECT_EQ(z.re, 0);
  EXPECT_EQ(z.im, 0);
  const Complex huge = surface_impedance(constants, 299.8f, 1e38f, 1e30f);
  EXPECT_TRUE(std::isfinite(huge.re) && std::isfinite(huge.im));
}

TEST(GroundReflection, AirBelowTheHorizonReflectsNothingRatherThanNaN) {
  const Constants constants = make_constants();
  // Air, and a medium single precision cannot tell from air: below the
  // horizon cos(theta) + Zs s vanishes, and the reflection is exactly 0.
  for (const Real sigma : {0.0f, 1e-30f}) {
    Model model = ground_model(1, {medium(1, sigma, 1e6f)});
    for (const Real theta_deg : {130.0f, 150.0f, 170.0f, 180.0f}) {
      const Real theta = theta_deg * constants.deg_to_rad;
      const Reflection r = ground_reflection(model, fill_surface_impedances(model, constants),
                                             {0, 0, 1}, {std::cos(theta), std::sin(theta), 1, 0});
      for (const Real part : {r.r_v.re, r.r_v.im, r.q.re, r.q.im}) {
        EXPECT_EQ(part, 0.0f) << sigma << " " << theta_deg;
      }
    }
    // Above the horizon air reflects nothing, as the formula gives.
    const Reflection up = ground_reflection(model, fill_surface_impedances(model, constants),
                                            {0, 0, 1}, {0.5f, 0.8660254f, 1, 0});
    EXPECT_NEAR(up.r_v.re, 0, 1e-6f);
    EXPECT_NEAR(up.q.re, 0, 1e-6f);
  }
}

TEST(GroundReflection, LosslessDielectricOfFourReflectsAThirdAtNormalIncidence) {
  const Constants constants = make_constants();
  Model model = ground_model(1, {medium(4, 0, 1e6f)});
  const Complex z = fill_surface_impedances(model, constants).medium[1];
  EXPECT_NEAR(z.re, 0.5f, 1e-7f);
  EXPECT_EQ(z.im, 0.0f);
  const Reflection r =
      ground_reflection(model, fill_surface_impedances(model, constants), {0, 0, 1}, {1, 0, 1, 0});
  EXPECT_EQ(r.medium, 1);
  EXPECT_NEAR(r.r_v.re, 1.0f / 3, 1e-6f);
  EXPECT_NEAR(r.r_v.im, 0.0f, 1e-7f);
  EXPECT_NEAR(r.q.re, 1.0f / 3, 1e-6f);
  EXPECT_NEAR(r.q.im, 0.0f, 1e-7f);
}

TEST(GroundReflection, MatchesTheFresnelCoefficientsOfLossyGroundsAtObliqueIncidence) {
  const Constants constants = make_constants();
  struct Case {
    Real eps, sigma, theta_deg;
  };
  const Case cases[] = {{13, 0.005f, 60}, {5, 0.001f, 85}, {80, 4, 30}, {4, 0, 45}};
  for (const Case& k : cases) {
    Model model = ground_model(1, {medium(k.eps, k.sigma, 1e6f)});
    const double theta = k.theta_deg * M_PI / 180;
    const Reflection r =
        ground_reflection(model, fill_surface_impedances(model, constants), {0, 0, 2},
                          {Real(std::cos(theta)), Real(std::sin(theta)), 1, 0});
    const Cd eps = permittivity(k.eps, k.sigma, 30);
    const Cd rv = fresnel_v(eps, theta);
    const Cd q = -fresnel_h(eps, theta);
    // Single-precision complex arithmetic on values of order 1.
    EXPECT_NEAR(r.r_v.re, rv.real(), 2e-5) << k.eps << " " << k.theta_deg;
    EXPECT_NEAR(r.r_v.im, rv.imag(), 2e-5) << k.eps << " " << k.theta_deg;
    EXPECT_NEAR(r.q.re, q.real(), 2e-5) << k.eps << " " << k.theta_deg;
    EXPECT_NEAR(r.q.im, q.imag(), 2e-5) << k.eps << " " << k.theta_deg;
  }
}

TEST(GroundReflection, VeryHighConductivityApproachesThePerfectConductor) {
  const Constants constants = make_constants();
  Model model = ground_model(1, {medium(10, 1e7f, 1e6f)});
  const Reflection r = ground_reflection(model, fill_surface_impedances(model, constants),
                                         {0, 0, 1}, {0.5f, 0.8660254f, 1, 0});
  EXPECT_NEAR(r.r_v.re, 1, 1e-4);
  EXPECT_NEAR(r.q.re, 1, 1e-4);
  EXPECT_NEAR(r.r_v.im, 0, 1e-4);
  EXPECT_NEAR(r.q.im, 0, 1e-4);
}

TEST(GroundReflection, DegenerateMediumReflectsTotallyWithoutNaN) {
  const Constants constants = make_constants();
  Model model = ground_model(1, {medium(0, 0, 1e6f)});
  const Real angles[] = {0, 0.3f, 0.9f};
  for (Real sin_theta : angles) {
    const Real cos_theta = std::sqrt(1 - sin_theta * sin_theta);
    const Reflection r = ground_reflection(model, fill_surface_impedances(model, constants),
                                           {0, 0, 1}, {cos_theta, sin_theta, 1, 0});
    EXPECT_NEAR(std::hypot(r.r_v.re, r.r_v.im), 1, 1e-4) << sin_theta;
    EXPECT_NEAR(std::hypot(r.q.re, r.q.im), 1, 1e-4) << sin_theta;
  }
}

TEST(GroundReflection, PulseOnTheGroundReflectsAtItsOwnFootPoint) {
  // Medium 1 reaches x = 5: a pulse at x = 4.9 on the ground stays in
  // medium 1 for every direction.
  const Model model = ground_model(1, {medium(4, 0, 5), medium(9, 0, 1e6f)});
  for (Real theta : {0.0f, 0.5f, 1.2f, 1.5707f}) {
    for (Real phi : {0.0f, 1.0f, 3.14159f}) {
      const ReflectionPoint r = reflection_point(
          model, {4.9f, 0, 0}, {std::cos(theta), std::sin(theta), std::cos(phi), std::sin(phi)});
      EXPECT_EQ(r.medium, 1) << theta << " " << phi;
    }
  }
}

TEST(GroundReflection, LinearBoundariesSelectTheMediumAlongX) {
  const Model model = ground_model(1, {medium(4, 0, 5), medium(9, 0, 99999), medium(16, 0, 1e6f)});
  const Real c45 = 0.70710678f;
  // z tan(theta) = 1 towards +x from x = 4.5 passes the boundary at 5.
  EXPECT_EQ(reflection_point(model, {4.5f, 0, 1}, {c45, c45, 1, 0}).medium, 2);
  // The same ray towards -x stays in medium 1, however far on the negative side.
  EXPECT_EQ(reflection_point(model, {4.5f, 0, 1}, {c45, c45, -1, 0}).medium, 1);
  EXPECT_EQ(reflection_point(model, {-1e5f, 0, 1}, {c45, c45, -1, 0}).medium, 1);
  // Towards +y the boundary in x is never crossed.
  EXPECT_EQ(reflection_point(model, {4.5f, 0, 1}, {c45, c45, 0, 1}).medium, 1);
  // cos theta exactly 0: the reflection point lies 100000 m away.
  EXPECT_EQ(reflection_point(model, {0, 0, 1}, {0, 1, 1, 0}).medium, 3);
  EXPECT_EQ(reflection_point(model, {-2, 0, 1}, {0, 1, 1, 0}).medium, 2);
  // Beyond the last interface the last medium is kept.
  const Model short_last = ground_model(1, {medium(4, 0, 5), medium(9, 0, 10)});
  EXPECT_EQ(reflection_point(short_last, {100, 0, 0}, {1, 0, 1, 0}).medium, 2);
}

TEST(GroundReflection, CircularBoundariesSelectTheMediumByRadius) {
  const Model model = ground_model(2, {medium(4, 0, 5), medium(9, 0, 1e6f)});
  EXPECT_EQ(reflection_point(model, {3, 4, 0}, {1, 0, 1, 0}).medium, 1);  // r = 5: on the boundary
  EXPECT_EQ(reflection_point(model, {3, 4.01f, 0}, {1, 0, 1, 0}).medium, 2);
  EXPECT_EQ(reflection_point(model, {-3, -4.01f, 0}, {1, 0, 1, 0}).medium, 2);
  EXPECT_EQ(reflection_point(model, {0, 0, 0}, {1, 0, 1, 0}).medium, 1);
}

TEST(GroundReflection, RadialScreenActsOnlyWithinTheFirstMedium) {
  const Constants constants = make_constants();
  Model bare = ground_model(2, {medium(13, 0.005f, 10), medium(13, 0.005f, 1e6f)});
  Model screened = bare;
  screened.radial_count = 16;
  screened.radial_radius = 0.001f;
  const Real c = 0.5f, s = 0.8660254f;

  // Reflection point at rho = 4 (inside medium 1): the screen's reactance
  // X = k rho' ln(rho' / (N a)) / N in parallel with the ground.  With N = 16
  // wires of a = 1 mm, rho' = N a + rho = 4.016 m, and k = 2 pi 30 / 299.8 =
  // 0.628737689 per metre: X = 0.628737689 x 4.016 x ln(251) / 16 = 0.871989.
  // The ground's own impedance is 1 / sqrt(eps) of its complex permittivity.
  const Reflection inside = ground_reflection(
      screened, fill_surface_impedances(screened, constants), {4, 0, 0}, {c, s, 1, 0});
  const double x = 0.871989189;
  const Cd z_ground = 1.0 / std::sqrt(permittivity(13, 0.005, 30));
  const Cd z = Cd(0, x) * z_ground / (z_ground + Cd(0, x));
  const Cd eps = 1.0 / (z * z);  // the permittivity whose impedance is z
  const double theta = std::acos(0.5);
  EXPECT_NEAR(inside.r_v.re, fresnel_v(eps, theta).real(), 2e-5);
  EXPECT_NEAR(inside.r_v.im, fresnel_v(eps, theta).imag(), 2e-5);
  EXPECT_NEAR(inside.q.re, -fresnel_h(eps, theta).real(), 2e-5);
  EXPECT_NEAR(inside.q.im, -fresnel_h(eps, theta).imag(), 2e-5);

  // Outside medium 1 (rho = 12) the screen changes nothing.
  const Reflection out_s = ground_reflection(screened, fill_surface_impedances(screened, constants),
                                             {12, 0, 0}, {c, s, 1, 0});
  const Reflection out_b =
      ground_reflection(bare, fill_surface_impedances(bare, constants), {12, 0, 0}, {c, s, 1, 0});
  EXPECT_EQ(out_s.r_v.re, out_b.r_v.re);
  EXPECT_EQ(out_s.r_v.im, out_b.r_v.im);
  EXPECT_EQ(out_s.q.re, out_b.q.re);
  EXPECT_EQ(out_s.q.im, out_b.q.im);

  // A screen of wire radius 0 has infinite reactance: the bare ground.
  screened.radial_radius = 0;
  const Reflection zero_radius = ground_reflection(
      screened, fill_surface_impedances(screened, constants), {4, 0, 0}, {c, s, 1, 0});
  const Reflection bare_inside =
      ground_reflection(bare, fill_surface_impedances(bare, constants), {4, 0, 0}, {c, s, 1, 0});
  EXPECT_EQ(zero_radius.r_v.re, bare_inside.r_v.re);
  EXPECT_EQ(zero_radius.q.im, bare_inside.q.im);
}

}  // namespace
}  // namespace vorelix::analyzer
