// The radiation sum checked against closed forms for known currents: short
// current elements in free space and over perfect, finite and raised grounds.
#include "analyzer/fields/far_field.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include <gtest/gtest.h>

#include "analyzer/fields/ground_reflection.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

using Cd = std::complex<double>;

// The impedance of free space over 4 pi, eta0 / 4 pi with eta0 = mu0 c =
// 376.730313 ohms (29.9792458 ohms).
constexpr double kC = 376.730313 / (4 * M_PI);
constexpr double kDeg = M_PI / 180;

class FarFieldTest : public ::testing::Test {
 protected:
  const Constants constants = make_constants();
  Solution solution;

  void set_current(int pulse, Real re, Real im) {
    solution.current_re[pulse] = re;
    solution.current_im[pulse] = im;
  }
  // The field must match e_theta and e_phi to `tolerance` times the size of
  // the element's own field (C k L).
  void expect_field(const Model& model, Real theta, Real phi, Cd e_theta, Cd e_phi, double scale,
                    double tolerance = 2e-6) {
    const FarField f = far_field(model, constants, solution, theta, phi);
    const double tol = tolerance * scale;
    EXPECT_NEAR(f.e_theta.re, e_theta.real(), tol) << theta << " " << phi;
    EXPECT_NEAR(f.e_theta.im, e_theta.imag(), tol) << theta << " " << phi;
    EXPECT_NEAR(f.e_phi.re, e_phi.real(), tol) << theta << " " << phi;
    EXPECT_NEAR(f.e_phi.im, e_phi.imag(), tol) << theta << " " << phi;
  }
};

TEST_F(FarFieldTest, ShortVerticalElementInFreeSpaceRadiatesLikeAHertzianDipole) {
  // One pulse of length 0.5 m centred at (1, 2, 0), current 1 - j0.5 A.
  const Model model = build_model(constants, 30, 1, {{2, {1, 2, -0.5f}, {1, 2, 0.5f}, 0.001f}});
  ASSERT_EQ(model.pulse_count, 1);
  set_current(1, 1, -0.5f);
  const double k = model.wave_number, kl = k * 0.5;
  const Cd current(1, -0.5);
  for (double theta : {0.0, 30.0, 90.0, 135.0}) {
    for (double phi : {0.0, 60.0, 200.0}) {
      const double t = theta * kDeg, p = phi * kDeg;
      const double psi = k * (1 * std::sin(t) * std::cos(p) + 2 * std::sin(t) * std::sin(p));
      // E_theta = j C k L I sin(theta) e^{j psi}; no E_phi from a vertical current.
      const Cd e = Cd(0, 1) * kC * kl * current * std::sin(t) * std::exp(Cd(0, psi));
      expect_field(model, Real(theta), Real(phi), e, 0, kC * kl, 1e-5);
    }
  }
  // No field at all along the axis, and exactly none in E_phi.
  const FarField axis = far_field(model, constants, solution, 0, 0);
  EXPECT_EQ(axis.e_theta.re, 0.0f);
  EXPECT_EQ(axis.e_theta.im, 0.0f);
  EXPECT_EQ(axis.e_phi.re, 0.0f);
  EXPECT_EQ(axis.e_phi.im, 0.0f);
}

TEST_F(FarFieldTest, PerfectGroundImagesAHorizontalCurrentReversedAndAVerticalOneKept) {
  const Real h = 0.7f;
  const Model horizontal =
      build_model(constants, 30, -1, {{2, {-0.5f, 0, h}, {0.5f, 0, h}, 0.001f}});
  const Model vertical =
      build_model(constants, 30, -1, {{2, {0, 0, h - 0.5f}, {0, 0, h + 0.5f}, 0.001f}});
  set_current(1, 1, 0);
  const double k = horizontal.wave_number, kl = k * 0.5;
  for (double theta : {0.0, 40.0, 80.0}) {
    for (double phi : {0.0, 35.0, 90.0}) {
      const double t = theta * kDeg, p = phi * kDeg;
      const double s = std::sin(k * h * std::cos(t));
      // A_x = k L (e^{jkh cos} - e^{-jkh cos}) = 2j k L sin(kh cos theta).
      const Cd e_theta_h = 2 * kC * kl * s * std::cos(t) * std::cos(p);
      const Cd e_phi_h = -2 * kC * kl * s * std::sin(p);
      expect_field(horizontal, Real(theta), Real(phi), e_theta_h, e_phi_h, kC * kl, 1e-5);
      // A_z = 2 k L cos(kh cos theta).
      const Cd e_theta_v = Cd(0, 2) * kC * kl * std::cos(k * h * std::cos(t)) * std::sin(t);
      expect_field(vertical, Real(theta), Real(phi), e_theta_v, 0, kC * kl, 1e-5);
    }
  }
}

TEST_F(FarFieldTest, FiniteGroundOfVeryHighConductivityApproachesThePerfectGround) {
  Model perfect =
      build_model(constants, 14, -1,
                  {{3, {-1, 0, 2}, {1, 0.5f, 3}, 0.001f}, {4, {1, 0.5f, 3}, {1, 0.5f, 0}, 0.001f}});
  for (int p = 1; p <= perfect.pulse_count; ++p) set_current(p, 0.1f * p, 0.3f - 0.05f * p);
  Model finite = perfect;
  finite.media_count = 1;
  finite.media[1].rel_permittivity = 10;
  finite.media[1].conductivity = 1e8f;
  finite.media[1].interface = 1e6f;
  double peak = 0;
  for (double theta = 0; theta <= 90; theta += 15) {
    for (double phi = 0; phi < 360; phi += 45) {
      const FarField a = far_field(perfect, constants, solution, Real(theta), Real(phi));
      peak = std::max({peak, double(std::hypot(a.e_theta.re, a.e_theta.im)),
                       double(std::hypot(a.e_phi.re, a.e_phi.im))});
    }
  }
  for (double theta = 0; theta <= 85; theta += 15) {
    for (double phi = 0; phi < 360; phi += 45) {
      const FarField a = far_field(perfect, constants, solution, Real(theta), Real(phi));
      expect_field(finite, Real(theta), Real(phi), Cd(a.e_theta.re, a.e_theta.im),
                   Cd(a.e_phi.re, a.e_phi.im), peak, 1e-3);
    }
  }
}

TEST_F(FarFieldTest, LossyGroundImagesEachPolarizationWithItsFresnelCoefficient) {
  // A slanted element at (0.3, -0.2, 1.5) over one lossy medium: the image
  // field is R_v times the mirrored element's E_theta (horizontal current
  // reversed, vertical kept) and R_h times the direct element's E_phi, both
  // with the phase of the mirror point.
  const Vec3 d{0.48f, 0.6f, 0.64f};  // unit direction
  const Vec3 c{0.3f, -0.2f, 1.5f};
  Model model = build_model(constants, 30, -1,
                            {{2,
                              {c.x - d.x / 2, c.y - d.y / 2, c.z - d.z / 2},
                              {c.x + d.x / 2, c.y + d.y / 2, c.z + d.z / 2},
                              0.001f}});
  model.media_count = 1;
  model.media[1] = {13, 0.005f, 1e6f, 0};
  const Cd current(0.8, 0.25);
  set_current(1, Real(current.real()), Real(current.imag()));
  const double k = model.wave_number, kl = k * 0.5;
  const Cd eps(13, -0.005 / (2 * M_PI * 30e6 * 8.85e-12));
  for (double theta : {20.0, 55.0, 80.0}) {
    for (double phi : {15.0, 130.0, 250.0}) {
      const double t = theta * kDeg, p = phi * kDeg;
      const double ct = std::cos(t), st = std::sin(t);
      const Cd root = std::sqrt(eps - st * st);
      const Cd r_v = (eps * ct - root) / (eps * ct + root);
      const Cd r_h = (ct - root) / (ct + root);
      const double horiz = k * (c.x * st * std::cos(p) + c.y * st * std::sin(p));
      const Cd j_direct = kl * current * std::exp(Cd(0, horiz + k * c.z * ct));
      const Cd j_image = kl * current * std::exp(Cd(0, horiz - k * c.z * ct));
      const double th_x = ct * std::cos(p), th_y = ct * std::sin(p), th_z = -st;
      const double d_theta = d.x * th_x + d.y * th_y + d.z * th_z;
      const double mirrored_theta = -d.x * th_x - d.y * th_y + d.z * th_z;
      const double d_phi = -d.x * std::sin(p) + d.y * std::cos(p);
      const Cd e_theta = Cd(0, -kC) * (j_direct * d_theta + r_v * j_image * mirrored_theta);
      const Cd e_phi = Cd(0, -kC) * (j_direct * d_phi + r_h * j_image * d_phi);
      expect_field(model, Real(theta), Real(phi), e_theta, e_phi, kC * kl, 5e-5);
    }
  }
}

TEST_F(FarFieldTest, FiniteGroundImageLiesInThePlaneOfTheMediumFound) {
  // Medium 1 ends at x = -1000, so every reflection point near the antenna
  // falls in medium 2, a near-perfect conductor whose surface is at z = 0.3.
  const Real h = 1.2f, surface = 0.3f;
  Model model = build_model(constants, 30, -1, {{2, {0, 0, h - 0.5f}, {0, 0, h + 0.5f}, 0.001f}});
  model.media_count = 2;
  model.media[1] = {4, 0.01f, -1000, 0};
  model.media[2] = {10, 1e9f, 1e6f, surface};
  set_current(1, 1, 0);
  const double k = model.wave_number, kl = k * 0.5;
  for (double theta : {10.0, 50.0, 70.0}) {
    const double c = std::cos(theta * kDeg);
    // Image at 2 * surface - h with the vertical current kept.
    const Cd a_z = kl * (std::exp(Cd(0, k * h * c)) + std::exp(Cd(0, k * (2 * surface - h) * c)));
    const Cd e_theta = Cd(0, 1) * kC * a_z * std::sin(theta * kDeg);
    expect_field(model, Real(theta), 25, e_theta, 0, kC * kl, 1e-3);
  }
}

TEST_F(FarFieldTest, GroundPulseCountsOnceWithTwiceItsRealVerticalHalf) {
  Model model = build_model(constants, 30, -1, {{2, {0, 0, 0}, {0, 0, 1}, 0.001f}});
  ASSERT_TRUE(is_ground_pulse(model, 1));
  set_current(1, 1, 0);
  const double kl = model.wave_number * 0.5;
  for (int media : {0, 1}) {
    model.media_count = media;
    model.media[1] = {13, 0.005f, 1e6f, 0};
    for (double theta : {20.0, 60.0, 89.0}) {
      const Cd e = Cd(0, 1) * kC * kl * std::sin(theta * kDeg);
      expect_field(model, Real(theta), 10, e, 0, kC * kl, 1e-5);
    }
  }
}

TEST_F(FarFieldTest, JunctionPulseAddsEachHalfAlongItsOwnWireWithTheJunctionPhase) {
  // Wire 2 rises from end two of wire 1: its first pulse straddles the bend.
  const Model model = build_model(
      constants, 30, 1, {{2, {0, 0, 0}, {1, 0, 0}, 0.001f}, {2, {1, 0, 0}, {1, 0, 1}, 0.001f}});
  ASSERT_EQ(model.pulses[2].connection[1], 1);
  set_current(2, 0, 1);
  const double k = model.wave_number, half = k * 0.25;
  for (double theta : {30.0, 100.0}) {
    for (double phi : {0.0, 70.0}) {
      const double t = theta * kDeg, p = phi * kDeg;
      const Cd j = Cd(0, 1) * std::exp(Cd(0, k * std::sin(t) * std::cos(p))) * half;
      // A = J (x-hat + z-hat).
      const Cd a_theta = j * (std::cos(t) * std::cos(p) - std::sin(t));
      const Cd a_phi = j * (-std::sin(p));
      expect_field(model, Real(theta), Real(phi), Cd(0, -1) * kC * a_theta, Cd(0, -1) * kC * a_phi,
                   kC * half, 1e-5);
    }
  }
}

TEST_F(FarFieldTest, AirLikeGroundGivesExactlyTheDirectFieldBelowTheHorizon) {
  // Below the horizon a ground that single precision cannot tell from air
  // reflects nothing where the reflection's denominator vanishes in single
  // precision (about 130 degrees and beyond; nearer the horizon the rounding
  // of 1 - sin^2 leaves it of order 1E-8): the field is the free-space
  // field, bit for bit.
  const std::vector<WireDescription> wire{{6, {0, 0, 0.5f}, {1, 0.5f, 1.5f}, 0.001f}};
  const Model free_space = build_model(constants, 30, 1, wire);
  for (const Real sigma : {0.0f, 1e-30f}) {
    Model model = build_model(constants, 30, -1, wire);
    model.media_count = 1;
    model.media[1] = {1, sigma, 1e6f, 0};
    for (int p = 1; p <= model.pulse_count; ++p) set_current(p, 1, -0.1f * Real(p));
    for (const Real theta : {130.0f, 150.0f, 179.0f, 180.0f}) {
      for (const Real phi : {0.0f, 45.0f, 250.0f}) {
        const FarField over_air = far_field(model, constants, solution, theta, phi);
        const FarField direct = far_field(free_space, constants, solution, theta, phi);
        EXPECT_EQ(over_air.e_theta.re, direct.e_theta.re) << sigma << " " << theta << " " << phi;
        EXPECT_EQ(over_air.e_theta.im, direct.e_theta.im) << sigma << " " << theta << " " << phi;
        EXPECT_EQ(over_air.e_phi.re, direct.e_phi.re) << sigma << " " << theta << " " << phi;
        EXPECT_EQ(over_air.e_phi.im, direct.e_phi.im) << sigma << " " << theta << " " << phi;
      }
    }
  }
}

TEST_F(FarFieldTest, ZeroCurrentsGiveExactlyZeroOverAScreenedFiniteGround) {
  Model model = build_model(constants, 30, -1, {{5, {0, 0, 0}, {0, 0, 2}, 0.001f}});
  model.media_count = 2;
  model.boundary_type = 2;
  model.media[1] = {13, 0.005f, 3, 0};
  model.media[2] = {5, 0.001f, 1e6f, -0.5f};
  model.radial_count = 8;
  model.radial_radius = 0.002f;
  for (double theta : {0.0, 45.0, 90.0}) {
    const FarField f = far_field(model, constants, solution, Real(theta), 30);
    EXPECT_EQ(f.e_theta.re, 0.0f);
    EXPECT_EQ(f.e_theta.im, 0.0f);
    EXPECT_EQ(f.e_phi.re, 0.0f);
    EXPECT_EQ(f.e_phi.im, 0.0f);
  }
}

}  // namespace
}  // namespace vorelix::analyzer
