// The kernel integral: choice of treatment and rule, closed forms of a thin
// wire, the exact kernel of a thick wire against a brute-force integral, and
// finite values where a sample meets the observation point.
#include "analyzer/solver/kernel_integral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>

#include "analyzer/model/constants.h"
#include "analyzer/solver/kernel_integral_inline.h"
#include "support/closeness.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

// Adaptive Simpson in double precision, for reference integrals.
double simpson_step(const std::function<double(double)>& f, double a, double b, double fa,
                    double fm, double fb, double whole, double tolerance, int depth) {
  const double m = 0.5 * (a + b);
  const double lm = 0.5 * (a + m), rm = 0.5 * (m + b);
  const double flm = f(lm), frm = f(rm);
  const double left = (m - a) / 6 * (fa + 4 * flm + fm);
  const double right = (b - m) / 6 * (fm + 4 * frm + fb);
  if (depth <= 0 || std::fabs(left + right - whole) <= 15 * tolerance) {
    return left + right + (left + right - whole) / 15;
  }
  return simpson_step(f, a, m, fa, flm, fm, left, tolerance / 2, depth - 1) +
         simpson_step(f, m, b, fm, frm, fb, right, tolerance / 2, depth - 1);
}

double adaptive_simpson(const std::function<double(double)>& f, double a, double b,
                        double tolerance) {
  const double fa = f(a), fb = f(b), fm = f(0.5 * (a + b));
  return simpson_step(f, a, b, fa, fm, fb, (b - a) / 6 * (fa + 4 * fm + fb), tolerance, 40);
}

// Integral over distance 0..length of f, with the substitution D = u^2 that
// removes a logarithmic singularity at D = 0.
double integrate_from_singular_end(const std::function<double(double)>& f, double length) {
  auto g = [&](double u) { return u == 0 ? 0.0 : f(u * u) * 2 * u; };
  return adaptive_simpson(g, 0, std::sqrt(length), 1e-10);
}

class KernelIntegral : public ::testing::Test {
 protected:
  // 29.98 MHz: wavelength 10 m, small-radius limit 1 mm.  Wire 1 along z,
  // 4 segments of 0.5 m; wire 2 parallel at x = 0.1 m, not joined.
  Model make(Real radius) {
    return build_model(constants, 29.98f, 1,
                       {WireDescription{4, {0, 0, 1}, {0, 0, 3}, radius},
                        WireDescription{4, {0.1f, 0, 1}, {0.1f, 0, 3}, radius}});
  }
  Constants constants = make_constants();
};

TEST_F(KernelIntegral, RuleFollowsDistanceSumWithInclusiveLimits) {
  const Model model = make(0.0001f);
  ASSERT_EQ(model.wires[1].segment_length, 0.5f);
  // Far enough above the limit that the sum of the two distances stays above.
  const Real above6 = 1.75f + 1e-6f;
  const Real above10 = 2.75f + 1e-6f;
  struct Case {
    Real ds, de;
    int first_position;
  } cases[] = {
      {0.25f, 0.75f, 7},    // rho 2
      {1.25f, 1.75f, 7},    // rho exactly 6: still 8 points
      {1.25f, above6, 3},   // just above 6: 4 points
      {2.25f, 2.75f, 3},    // rho exactly 10: still 4 points
      {2.25f, above10, 1},  // just above 10: 2 points
      {40.0f, 40.5f, 1},
  };
  for (const Case& c : cases) {
    for (IntervalKind kind : {IntervalKind::field, IntervalKind::half}) {
      const IntervalPlan plan =
          plan_interval(model, constants, {0, 0, c.ds}, {0, 0, c.de}, 1, 1, kind, 1, 1);
      EXPECT_EQ(plan.treatment, Treatment::reduced_kernel);
      EXPECT_EQ(plan.first_position, c.first_position) << "ds " << c.ds << " de " << c.de;
      EXPECT_EQ(plan.divisor, 1.0f);
      EXPECT_EQ(plan.exact_constant, 0.0f);
    }
  }
}

// The reduced kernel at one sample, in double precision.
std::complex<double> reduced_kernel(const Model& model, Vec3 s, Vec3 e, double t, double radius) {
  const double x = s.x + t * (e.x - s.x), y = s.y + t * (e.y - s.y), z = s.z + t * (e.z - s.z);
  const double r = std::sqrt(x * x + y * y + z * z + radius * radius);
  return std::exp(std::complex<double>(0, -model.wave_number * r)) / r;
}

TEST_F(KernelIntegral, FarPieceUsesTwoSamplesAtTheGaussNodes) {
  const Model model = make(0.002f);  // above the small-radius limit: R includes a
  const Vec3 s{3.0f, 1.0f, 2.0f}, e{3.0f, 1.0f, 2.5f};  // rho about 15
  const Complex psi =
      integrate_interval(model, constants, s, e, 1, 1, 1, IntervalKind::field, 0, 0);
  const double node = 0.288675135, length = 0.5;
  const std::complex<double> two_point = 0.5 * length *
                                         (reduced_kernel(model, s, e, 0.5 + node, 0.002) +
                                          reduced_kernel(model, s, e, 0.5 - node, 0.002));
  // Single-precision arithmetic over a handful of operations.
  const double tolerance = 20 * std::numeric_limits<float>::epsilon() * std::abs(two_point);
  EXPECT_NEAR(psi.re, two_point.real(), tolerance);
  EXPECT_NEAR(psi.im, two_point.imag(), tolerance);
}

TEST_F(KernelIntegral, ThinWireSelfTermsAreTheClosedForms) {
  const Real a = 0.0001f;  // well below the 1 mm limit
  const Model model = make(a);
  const Real s = 0.5f, k = model.wave_number;
  // Whole segment seen from its own midpoint: with R = sqrt(z^2 + a^2) the
  // static part is the integral of 1 / R over |z| < S/2, 2 asinh(S / 2a),
  // which is 2 ln(S/a) to (a/S)^2: 2 ln 5000 = 17.0343864.  The phase,
  // -j k R with R close to |z|, adds -j k S = -j 0.314159265 (k = 2 pi / 10 m).
  const Complex seg = integrate_interval(model, constants, {0, 0, -0.25f}, {0, 0, 0.25f}, 1, 1, 1,
                                         IntervalKind::segment, 1, 2);
  EXPECT_TRUE(is_close(seg.re, 17.0343864, kFewRoundings));
  EXPECT_TRUE(is_close(seg.im, -0.314159265, kFewRoundings));
  // Half segment seen from its own end: half of each, ln 5000 = 8.51719319
  // and -j k S / 2.
  const Complex half = integrate_interval(model, constants, {0, 0, 0}, {0, 0, 0.25f}, 0.5f, 1, 1,
                                          IntervalKind::half, 1, 1);
  EXPECT_TRUE(is_close(half.re, 8.51719319, kFewRoundings));
  EXPECT_TRUE(is_close(half.im, -0.157079633, kFewRoundings));

  // Both are the small-radius values of the reduced-kernel integral; the
  // difference is of the order (kS)^2 / 8 + (a/S)^2.
  auto re_part = [&](double z) {
    const double r = std::sqrt(z * z + double(a) * a);
    return std::cos(k * r) / r;
  };
  auto im_part = [&](double z) {
    const double r = std::sqrt(z * z + double(a) * a);
    return -std::sin(k * r) / r;
  };
  const double bound = double(k) * k * s * s / 8 + 1e-6;
  EXPECT_NEAR(seg.re, 2 * adaptive_simpson(re_part, 0, 0.25, 1e-10), bound);
  EXPECT_NEAR(seg.im, 2 * adaptive_simpson(im_part, 0, 0.25, 1e-10), bound);
  EXPECT_NEAR(half.re, adaptive_simpson(re_part, 0, 0.25, 1e-10), bound);
  EXPECT_NEAR(half.im, adaptive_simpson(im_part, 0, 0.25, 1e-10), bound);
}

TEST_F(KernelIntegral, ClosedFormAppliesToAnyNearTouchingPieceOfAThinWire) {
  const Model model = make(0.0001f);
  // Pulse 1 and pulse 2 on the same wire, observation off the piece's end.
  const IntervalPlan plan = plan_interval(model, constants, {0, 0, 0.1f}, {0, 0, 0.35f}, 0.5f, 1,
                                          IntervalKind::half, 1, 2);
  EXPECT_EQ(plan.treatment, Treatment::closed_form);
}

// The exact static kernel of a tubular current of radius a seen from its
// axis, minus the reduced kernel's static part, plus the reduced kernel:
// what the exact-kernel treatment integrates.
std::complex<double> exact_kernel(double d, double a, double k) {
  const double m1 = d * d / (d * d + 4 * a * a);  // complementary parameter
  // Close to the axis K(m) = ln(4 / sqrt(m1)) to within m1 ln m1.
  const double kell =
      m1 < 1e-14 ? std::log(4 / std::sqrt(m1)) : std::comp_ellint_1(std::sqrt(1 - m1));
  const double tube = 2 / M_PI * kell / std::sqrt(d * d + 4 * a * a);
  const double r = std::sqrt(d * d + a * a);
  return tube - 1 / r + std::exp(std::complex<double>(0, -k * r)) / r;
}

TEST_F(KernelIntegral, ThickWireSelfTermsFollowTheExactKernel) {
  const Real a = 0.01f;  // ten times the small-radius limit
  const Model model = make(a);
  const double k = model.wave_number;

  const IntervalPlan half_plan =
      plan_interval(model, constants, {0, 0, 0}, {0, 0, 0.25f}, 0.5f, 1, IntervalKind::half, 1, 1);
  const IntervalPlan seg_plan = plan_interval(model, constants, {0, 0, -0.25f}, {0, 0, 0.25f}, 1, 1,
                                              IntervalKind::segment, 1, 1);
  EXPECT_EQ(half_plan.treatment, Treatment::exact_kernel);
  EXPECT_EQ(seg_plan.treatment, Treatment::exact_kernel);
  EXPECT_EQ(half_plan.first_position, 7);
  EXPECT_EQ(seg_plan.first_position, 7);
  EXPECT_EQ(half_plan.divisor, 1.0f);
  EXPECT_EQ(seg_plan.divisor, 2.0f);
  // Near its axis the tube's static kernel is ln(8a / d) / (pi a): K(m) goes
  // to ln(4 / sqrt(m1)) with sqrt(m1) -> d / 2a, over sqrt(d^2 + 4a^2) -> 2a.
  // Its mean over a piece of length L from the observation point is
  // (1 - ln(L / 8a)) / (pi a); both the half (L = S/2) and the segment (two
  // halves of S/2) come to (1 - ln(S / 16a)) / (pi a).
  const double c = (1 - std::log(0.5 / (16 * 0.01))) / (M_PI * 0.01);
  EXPECT_NEAR(half_plan.exact_constant, c, 1e-5 * std::fabs(c));
  EXPECT_NEAR(seg_plan.exact_constant, c, 1e-5 * std::fabs(c));

  // Brute force: the exact kernel integrated in double precision from the
  // observation point along the piece.  The program samples only 8 points of
  // a remainder that varies on the scale of the wire's diameter, so it agrees
  // to about 2e-4 of the value (observed 1.5e-4 for S/a = 50).
  const double ref_re =
      integrate_from_singular_end([&](double d) { return exact_kernel(d, a, k).real(); }, 0.25);
  const double ref_im =
      integrate_from_singular_end([&](double d) { return exact_kernel(d, a, k).imag(); }, 0.25);
  const double tolerance = 5e-4 * std::fabs(ref_re);
  const Complex half = integrate_interval(model, constants, {0, 0, 0}, {0, 0, 0.25f}, 0.5f, 1, 1,
                                          IntervalKind::half, 1, 1);
  EXPECT_NEAR(half.re, ref_re, tolerance);
  EXPECT_NEAR(half.im, ref_im, tolerance);
  // The whole segment seen from its midpoint is two such halves.
  const Complex seg = integrate_interval(model, constants, {0, 0, -0.25f}, {0, 0, 0.25f}, 1, 1, 1,
                                         IntervalKind::segment, 1, 1);
  EXPECT_NEAR(seg.re, 2 * ref_re, 2 * tolerance);
  EXPECT_NEAR(seg.im, 2 * ref_im, 2 * tolerance);
}

TEST_F(KernelIntegral, NearPieceOfAnUnjoinedWireUsesTheReducedKernelWithEightPoints) {
  for (Real a : {0.0001f, 0.01f}) {
    const Model model = make(a);
    // Pulse 1 on wire 1 observes a half of pulse 4 on wire 2, 0.1 m away.
    const IntervalPlan plan = plan_interval(model, constants, {0.1f, 0, 0}, {0.1f, 0, 0.25f}, 0.5f,
                                            2, IntervalKind::half, 1, 4);
    EXPECT_LE(plan.distance_sum, 1.1f);
    EXPECT_EQ(plan.treatment, Treatment::reduced_kernel);
    EXPECT_EQ(plan.first_position, 7);
  }
}

TEST_F(KernelIntegral, FieldPointNeverGetsTheNearTreatment) {
  for (Real a : {0.0001f, 0.01f}) {
    const Model model = make(a);
    const IntervalPlan plan = plan_interval(model, constants, {0, 0, 0}, {0, 0, 0.25f}, 0.5f, 1,
                                            IntervalKind::field, 0, 0);
    EXPECT_EQ(plan.treatment, Treatment::reduced_kernel);
    EXPECT_EQ(plan.first_position, 7);
    // A thin wire seen from a field point on its own axis: R = D, so the
    // quadrature value differs from the closed form ln(S/a) - jkS/2.
    const Complex psi = integrate_interval(model, constants, {0, 0, 0}, {0, 0, 0.25f}, 0.5f, 1, 1,
                                           IntervalKind::field, 0, 0);
    EXPECT_TRUE(std::isfinite(psi.re) && std::isfinite(psi.im));
    if (a < model.small_radius_limit) {
      EXPECT_GT(std::fabs(psi.re - std::log(0.5f / a)), 1.0f);
    }
  }
}

TEST_F(KernelIntegral, SampleOnTheObservationPointGivesAFiniteValue) {
  // A piece of zero length at the observation point puts every sample there:
  // the closed form is bypassed for a field point, the exact kernel is used
  // for a thick wire's own pulse.
  struct Case {
    Real radius;
    IntervalKind kind;
  } cases[] = {{0.0001f, IntervalKind::field},
               {0.01f, IntervalKind::field},
               {0.01f, IntervalKind::half},
               {0.01f, IntervalKind::segment}};
  for (const Case& c : cases) {
    const Model model = make(c.radius);
    const Complex psi =
        integrate_interval(model, constants, {0, 0, 0}, {0, 0, 0}, 0.5f, 1, 1, c.kind, 1, 1);
    EXPECT_TRUE(std::isfinite(psi.re)) << c.radius;
    EXPECT_TRUE(std::isfinite(psi.im)) << c.radius;
  }
  // With no radius at all every sample lies at R = 0, where sin(kR) / R
  // tends to k: each keeps only -k, weighted over the half's length S/2 =
  // 0.25 m, so the integral is -j k S/2 = -j 0.157079633 (k = 2 pi / 10 m).
  Model bare = make(0.0001f);
  bare.wires[1].radius = 0;
  const Complex psi = integrate_interval(bare, constants, {0, 0, 0}, {0, 0, 0}, 0.5f, 1, 1,
                                         IntervalKind::field, 0, 0);
  EXPECT_EQ(psi.re, 0.0f);
  EXPECT_TRUE(is_close(psi.im, -0.157079633, kFewRoundings));
}

TEST_F(KernelIntegral, FieldPiecesIntegratedManyAtATimeGiveTheIntervalIntegralsBits) {
  // The near fields integrate field-point pieces through FieldQuadPiece and
  // shared end points; every bit must be that of integrate_interval.  Cases:
  // the three rules, an image piece (run from its end), a thin and a thick
  // wire, and every sample on the observation point (zero length), with and
  // without a radius.
  struct Case {
    Vec3 start, end, observation;
    int image_sign;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 1.25f}, {0.3f, 0.1f, 1.1f}, 1},      // 8 points
      {{0, 0, 1}, {0, 0, 1.25f}, {2.0f, 0, 1.1f}, 1},         // 4 points
      {{0, 0, 1}, {0, 0, 1.25f}, {2.9f, -1.3f, 0.2f}, 1},     // 2 points
      {{0, 0, -1}, {0, 0, -1.25f}, {0.3f, 0.1f, -0.9f}, -1},  // images
      {{0, 0, -1}, {0, 0, -1.25f}, {1.7f, 0.2f, -1.1f}, -1},
      {{0, 0, -1}, {0, 0, -1.25f}, {2.9f, -1.3f, 0.2f}, -1},
      {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, 1},  // on the point
  };
  const FieldRules rules = kernel_detail::field_rules(constants);
  bool rules_seen[2][8] = {};
  for (Real radius : {0.0001f, 0.01f, 0.0f}) {
    const Model model = make(radius == 0 ? 0.0001f : radius);
    Model m = model;
    m.wires[1].radius = radius;
    for (const Case& c : cases) {
      const Vec3 points[2] = {c.start, c.end};
      kernel_detail::RelativePoint rel[2];
      kernel_detail::relative_points(points, 2, c.observation, rel);
      const FieldQuadPiece piece = c.image_sign >= 0
                                       ? kernel_detail::field_quad_piece(m, 0, 1, 0.5f, 1)
                                       : kernel_detail::field_quad_piece(m, 1, 0, 0.5f, 1);
      const Complex fast = kernel_detail::integrate_field_piece(piece, rel, rules, m.wave_number);
      const Vec3 o = c.observation;
      const Complex plain =
          integrate_interval(m, constants, {c.start.x - o.x, c.start.y - o.y, c.start.z - o.z},
                             {c.end.x - o.x, c.end.y - o.y, c.end.z - o.z}, 0.5f, 1, c.image_sign,
                             IntervalKind::field, 0, 0);
      EXPECT_EQ(fast.re, plain.re) << radius << " " << o.x;
      EXPECT_EQ(fast.im, plain.im) << radius << " " << o.x;
      rules_seen[c.image_sign > 0]
                [plan_interval(m, constants, {c.start.x - o.x, c.start.y - o.y, c.start.z - o.z},
                               {c.end.x - o.x, c.end.y - o.y, c.end.z - o.z}, 0.5f, 1,
                               IntervalKind::field, 0, 0)
                     .first_position] = true;
    }
  }
  for (int direct = 0; direct < 2; ++direct) {
    for (int position : {1, 3, 7}) EXPECT_TRUE(rules_seen[direct][position]) << position;
  }
}

}  // namespace
}  // namespace vorelix::analyzer
