// Near electric and magnetic fields of given pulse currents, checked against
// closed forms and physics: the peak over a cycle, the far field at large
// distance, the free-space wave impedance, the boundary conditions of a
// perfectly conducting ground, and image theory for a grounded monopole.
#include "analyzer/fields/near_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/fields/far_field.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

Real magnitude(Complex c) { return std::hypot(c.re, c.im); }
Real magnitude(const FieldVector& f) {
  return std::hypot(magnitude(f.component[0]), magnitude(f.component[1]),
                    magnitude(f.component[2]));
}

// ---------------------------------------------------------------- peak rule

struct PeakCase {
  const char* name;
  std::array<MagnitudePhase, 3> parts;
  Real expected;
};

TEST(NearFieldPeak, FollowsTheLongestRealVectorOverACycle) {
  const Constants constants = make_constants();
  const Real m = 2.5f;
  const PeakCase cases[] = {
      {"one component", {{{m, 0}, {0, 0}, {0, 0}}}, m},
      {"one component at any phase", {{{0, 0}, {m, -137}, {0, 0}}}, m},
      {"three equal in phase", {{{m, 30}, {m, 30}, {m, 30}}}, std::sqrt(3.0f) * m},
      {"two in quadrature (circular)", {{{m, 0}, {m, 90}, {0, 0}}}, m},
      {"two in antiphase (linear)", {{{m, 0}, {0, 0}, {m, 180}}}, std::sqrt(2.0f) * m},
      // Ellipse with semi-axes 3 and 1.
      {"unequal in quadrature", {{{3, 0}, {1, 90}, {0, 0}}}, 3},
      {"no field", {{{0, 0}, {0, 0}, {0, 0}}}, 0},
  };
  for (const PeakCase& c : cases) {
    // A few single-precision roundings in the sums and square roots.
    EXPECT_NEAR(peak_field(constants, c.parts), c.expected, 4e-6f * (1 + c.expected)) << c.name;
  }
}

TEST(NearFieldPeak, FieldsWhoseFourthPowerOverflowsGiveTheFinitePeak) {
  const Constants constants = make_constants();
  // Two in antiphase: sqrt(2) m, with m^4 far beyond single precision.
  const Real m = 1e12f;
  const std::array<MagnitudePhase, 3> parts{{{m, 0}, {0, 0}, {m, 180}}};
  EXPECT_NEAR(peak_field(constants, parts), std::sqrt(2.0f) * m, 1e-5f * m);
}

TEST(NearFieldScale, ATinyInputPowerGivesAFiniteScale) {
  const Constants constants = make_constants();
  const Model model = build_model(constants, 299.7925f, 1, {{3, {0, 0, -1}, {0, 0, 1}, 0.001f}});
  // 1E30 / 1E-40 overflows; sqrt(1E30) / sqrt(1E-40) = 1E35 does not.
  const Real scale = near_field_scale(model, constants, FieldKind::electric, 1e30f, 1e-40f);
  EXPECT_NEAR(scale, 1e35f, 1e30f);
}

TEST(NearFieldScale, IsTheSquareRootOfThePowerRatioAndForHAlsoOneOverFourPiDelta) {
  const Constants constants = make_constants();
  const Model model = build_model(constants, 299.7925f, 1, {{3, {0, 0, -1}, {0, 0, 1}, 0.001f}});
  EXPECT_EQ(near_field_scale(model, constants, FieldKind::electric, 400, 100), 2.0f);
  EXPECT_EQ(near_field_scale(model, constants, FieldKind::electric, 100, 100), 1.0f);
  // The difference step is a thousandth of the wavelength 299.8 / 299.7925 =
  // 1.0000250 m: 2 / (4 pi x 1.0000250E-3 m) = 159.150962 per metre.
  EXPECT_NEAR(near_field_scale(model, constants, FieldKind::magnetic, 400, 100), 159.150962f,
              1e-6f * 159.150962f);
}

// ---------------------------------------------------------------- physics

// A half-wave dipole along z at about 1 m wavelength with a cosine current
// (a good approximation of its solved current); the fields depend linearly
// on the currents, so any fixed distribution serves for the comparisons.
class DipoleFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    *model_ = build_model(constants_, 299.7925f, 1, {{21, {0, 0, -0.25f}, {0, 0, 0.25f}, 0.001f}});
    wavelength_ = 2 * constants_.pi / model_->wave_number;
    set_cosine_currents(*model_, *solution_);
  }

  void set_cosine_currents(const Model& model, Solution& solution) const {
    for (int p = 1; p <= model.pulse_count; ++p) {
      const Point& c = model.points[centre_point(model, p)];
      solution.current_re[p] = 0.01f * std::cos(model.wave_number * c.z);
      solution.current_im[p] = -0.004f * std::cos(model.wave_number * c.z);
    }
  }

  Real magnetic_scale() const {
    return near_field_scale(*model_, constants_, FieldKind::magnetic, 1, 1);
  }

  const Constants constants_ = make_constants();
  std::unique_ptr<Model> model_ = std::make_unique<Model>();
  std::unique_ptr<Solution> solution_ = std::make_unique<Solution>();
  Real wavelength_ = 0;
};

TEST_F(DipoleFieldTest, FarFromTheDipoleTheElectricFieldApproachesTheFarFieldOverDistance) {
  // Broadside at 5 and 8 wavelengths, and 45 degrees up at 8 wavelengths.
  struct Where {
    Real distance_wl;
    Real theta_deg;
  };
  for (const Where w : {Where{5, 90}, Where{8, 90}, Where{8, 45}}) {
    const Real r = w.distance_wl * wavelength_;
    const Real theta = w.theta_deg * constants_.deg_to_rad;
    const Vec3 point{r * std::sin(theta), 0, r * std::cos(theta)};
    const FieldVector e = near_electric_field(*model_, constants_, *solution_, point);
    const FarField far = far_field(*model_, constants_, *solution_, w.theta_deg, 0);
    const Real expected = magnitude(far.e_theta) / r;
    // The neglected near-field terms are of order 1 / (k r)^2 < 0.1 %; the
    // dipole's finite size adds a phase spread of k L^2 / (8 r) < 0.04 rad.
    EXPECT_NEAR(magnitude(e), expected, 0.01f * expected) << w.distance_wl << " " << w.theta_deg;
    // The field is transverse: the radial part is of order 1 / (k r).
    const Real radial =
        std::hypot(e.component[0].re * std::sin(theta) + e.component[2].re * std::cos(theta),
                   e.component[0].im * std::sin(theta) + e.component[2].im * std::cos(theta));
    EXPECT_LT(radial, 0.05f * expected);
  }
}

TEST_F(DipoleFieldTest, FarFromTheDipoleElectricOverMagneticIsTheFreeSpaceImpedance) {
  for (const Real distance_wl : {4.0f, 10.0f}) {
    const Vec3 point{distance_wl * wavelength_, 0, 0};
    const FieldVector e = near_electric_field(*model_, constants_, *solution_, point);
    const FieldVector h = near_magnetic_field(*model_, constants_, *solution_, point);
    const Real ratio = magnitude(e.component[2]) / (magnetic_scale() * magnitude(h.component[1]));
    // 120 pi ohms; the near terms change the ratio by order 1 / (k r)^2.
    EXPECT_NEAR(ratio, 376.7f, 0.01f * 376.7f) << distance_wl;
    // Broadside to a z current, H circles the wire: no x or z part.
    EXPECT_LT(magnitude(h.component[0]) + magnitude(h.component[2]),
              1e-3f * magnitude(h.component[1]));
  }
}

TEST_F(DipoleFieldTest, NearTheWireTheMagneticFieldIsTheCurrentOverTheCircumference) {
  // Ampere's law close to the middle of the wire: |H| = |I| / (2 pi rho).
  const int middle = (model_->pulse_count + 1) / 2;
  const Real rho = 0.01f;
  const FieldVector h = near_magnetic_field(*model_, constants_, *solution_, {rho, 0, 0});
  const Real current = std::hypot(solution_->current_re[middle], solution_->current_im[middle]);
  const Real expected = current / (2 * constants_.pi * rho);
  // rho is under half a segment; the neighbouring pulses' steps in current
  // and the finite wire length change the value by a few per cent.
  EXPECT_NEAR(magnetic_scale() * magnitude(h), expected, 0.05f * expected);
}

TEST_F(DipoleFieldTest, FieldsAreLinearInTheCurrents) {
  auto doubled = std::make_unique<Solution>(*solution_);
  for (int p = 1; p <= model_->pulse_count; ++p) {
    doubled->current_re[p] = 2 * solution_->current_re[p];
    doubled->current_im[p] = 2 * solution_->current_im[p];
  }
  const Vec3 point{0.3f, -0.2f, 0.1f};
  const FieldVector e1 = near_electric_field(*model_, constants_, *solution_, point);
  const FieldVector e2 = near_electric_field(*model_, constants_, *doubled, point);
  const FieldVector h1 = near_magnetic_field(*model_, constants_, *solution_, point);
  const FieldVector h2 = near_magnetic_field(*model_, constants_, *doubled, point);
  for (int a = 0; a < 3; ++a) {
    // Doubling is exact in binary floating point.
    EXPECT_EQ(e2.component[a].re, 2 * e1.component[a].re);
    EXPECT_EQ(e2.component[a].im, 2 * e1.component[a].im);
    EXPECT_EQ(h2.component[a].re, 2 * h1.component[a].re);
    EXPECT_EQ(h2.component[a].im, 2 * h1.component[a].im);
  }
}

TEST_F(DipoleFieldTest, FieldPointOnAKernelSampleGivesTheFieldOneRadiusAway) {
  // A thin wire: the kernel leaves the radius out, so a sample that falls on
  // the field point has distance 0, and the kernel takes the radius as its
  // distance instead: the field there is the field at a point one radius
  // (1E-6 m) off the sample.  The point below lies on the wire axis at the
  // outer 8-point node of the second half of the middle pulse, which runs
  // from z = 0 to z = S / 2; the wire's own points (its centre, its end)
  // carry no sample but are checked the same way.
  const Real radius = 1e-6f;
  *model_ = build_model(constants_, 299.7925f, 1, {{4, {0, 0, -2}, {0, 0, 2}, radius}});
  set_cosine_currents(*model_, *solution_);
  const Real s = model_->wires[1].segment_length;
  const Real t = Real(0.5) + constants_.quadrature[7];
  for (const Vec3 point : {Vec3{0, 0, t * (s * 0.5f)}, Vec3{0, 0, 0}, Vec3{0, 0, 2}}) {
    const Vec3 aside{point.x + radius, point.y, point.z};
    const FieldVector e = near_electric_field(*model_, constants_, *solution_, point);
    const FieldVector e_aside = near_electric_field(*model_, constants_, *solution_, aside);
    // The other samples move by 1E-6 m at distances of centimetres and more.
    const Real e_tol = 1e-4f * magnitude(e_aside);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(e.component[a].re, e_aside.component[a].re, e_tol) << point.z << " axis " << a;
      EXPECT_NEAR(e.component[a].im, e_aside.component[a].im, e_tol) << point.z << " axis " << a;
    }
    // The magnetic field is taken from points half a step either side, which
    // on the axis are mirror images: it vanishes there exactly.
    const FieldVector h = near_magnetic_field(*model_, constants_, *solution_, point);
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(h.component[a].re, 0) << point.z << " axis " << a;
      EXPECT_EQ(h.component[a].im, 0) << point.z << " axis " << a;
    }
  }
}

// ---------------------------------------------------------------- staged loop

// The near fields integrate the 2-point pieces of a field point in stages
// over all of them; every bit must be that of the kernel integral taken piece
// by piece (psi_field_piece).  A straight wire along +z with unit currents
// makes the magnetic field a plain sum of those integrals: the z part of the
// vector potential is, pulse by pulse and image by image, the sum of the two
// halves' integrals (an image's reversed current and reversed sign cancel
// exactly), and H_y, H_x are its differences across the point along x and y.
Complex z_potential(const Model& model, const Constants& constants, const NearFieldSources& sources,
                    Vec3 observation, int& staged, int& single) {
  Complex sum{0, 0};
  for (int p = 1; p <= sources.pulse_count; ++p) {
    const NearFieldSources::PulseSource& src = sources.pulses[p];
    for (int i = 0; i < src.images; ++i) {
      const Complex before = psi_field_piece(model, constants, observation, src.before[i]);
      const Complex after = psi_field_piece(model, constants, observation, src.after[i]);
      sum.re = sum.re + (after.re + before.re);
      sum.im = sum.im + (after.im + before.im);
      for (const FieldPiece& piece : {src.before[i], src.after[i]}) {
        const Vec3 o = observation;
        const IntervalPlan plan = plan_interval(
            model, constants, {piece.start.x - o.x, piece.start.y - o.y, piece.start.z - o.z},
            {piece.end.x - o.x, piece.end.y - o.y, piece.end.z - o.z}, piece.fraction, piece.wire,
            IntervalKind::field, 0, 0);
        ++(plan.first_position == 1 ? staged : single);
      }
    }
  }
  return sum;
}

TEST(NearFieldStagedLoop, GivesTheBitsOfTheKernelIntegralPieceByPiece) {
  const Constants constants = make_constants();
  struct Case {
    const char* name;
    Real environment;
    Vec3 start, end;
    Real radius;
  } cases[] = {
      {"thin, free space", 1, {0, 0, 0.2f}, {0, 0, 0.8f}, 1e-5f},
      {"thick, free space", 1, {0, 0, 0.2f}, {0, 0, 0.8f}, 0.004f},
      {"no radius, free space", 1, {0, 0, 0.2f}, {0, 0, 0.8f}, 0},
      {"thin, images in the ground", -1, {0, 0, 0.2f}, {0, 0, 0.8f}, 1e-5f},
      {"thick, standing on the ground", -1, {0, 0, 0}, {0, 0, 0.6f}, 0.004f},
  };
  // Near the wire (8-, 4- and 2-point pieces mixed), on its axis, and far.
  const Vec3 points[] = {{0.01f, 0.02f, 0.5f}, {0, 0, 0.45f}, {0.7f, -0.4f, 0.3f}};
  int staged = 0, single = 0;
  for (const Case& c : cases) {
    auto model = std::make_unique<Model>(
        build_model(constants, 299.7925f, c.environment, {{24, c.start, c.end, 0.001f}}));
    model->wires[1].radius = c.radius;
    const NearFieldSources sources = near_field_sources(*model);
    auto solution = std::make_unique<Solution>();
    for (int p = 1; p <= model->pulse_count; ++p) {
      const NearFieldSources::PulseSource& src = sources.pulses[p];
      ASSERT_EQ(src.x1, 0) << c.name;
      ASSERT_EQ(src.x2, 0) << c.name;
      ASSERT_EQ(src.y1, 0) << c.name;
      ASSERT_EQ(src.y2, 0) << c.name;
      ASSERT_EQ(src.z1, 1) << c.name;
      ASSERT_EQ(src.z2, 1) << c.name;
      solution->current_re[p] = 1;
    }
    const Real h = model->difference_step / 2;
    for (const Vec3 point : points) {
      SCOPED_TRACE(std::string(c.name) + " at x " + std::to_string(point.x));
      const FieldVector field = near_magnetic_field(*model, constants, *solution, sources, point);
      auto potential = [&](Real dx, Real dy) {
        return z_potential(*model, constants, sources, {point.x + dx, point.y + dy, point.z},
                           staged, single);
      };
      const Complex x_minus = potential(-h, 0), x_plus = potential(h, 0);
      const Complex y_minus = potential(0, -h), y_plus = potential(0, h);
      EXPECT_EQ(field.component[1].re, x_minus.re - x_plus.re);
      EXPECT_EQ(field.component[1].im, x_minus.im - x_plus.im);
      EXPECT_EQ(field.component[0].re, y_plus.re - y_minus.re);
      EXPECT_EQ(field.component[0].im, y_plus.im - y_minus.im);
      EXPECT_EQ(field.component[2].re, 0);
      EXPECT_EQ(field.component[2].im, 0);
    }
  }
  // Both the staged pieces and the ones the loop leaves to the kernel
  // integral were met.
  EXPECT_GT(staged, 100);
  EXPECT_GT(single, 100);
}

// ---------------------------------------------------------------- ground

class GroundFieldTest : public ::testing::Test {
 protected:
  static void set_currents(const Model& model, Solution& solution, Real k) {
    for (int p = 1; p <= model.pulse_count; ++p) {
      const Point& c = model.points[centre_point(model, p)];
      // Any smooth distribution; symmetric in z where the wire crosses z = 0.
      const Real u = std::abs(c.x) + std::abs(c.z);
      solution.current_re[p] = std::cos(k * u);
      solution.current_im[p] = 0.3f * std::sin(k * u);
    }
  }

  const Constants constants_ = make_constants();
};

TEST_F(GroundFieldTest, TangentialElectricFieldVanishesOnAPerfectGround) {
  // A horizontal dipole a quarter wavelength up, and a sloping wire.
  const std::vector<std::vector<WireDescription>> antennas = {
      {{9, {-0.25f, 0, 0.25f}, {0.25f, 0, 0.25f}, 0.001f}},
      {{9, {-0.2f, -0.1f, 0.1f}, {0.2f, 0.3f, 0.4f}, 0.001f}},
  };
  for (const auto& wires : antennas) {
    auto model = std::make_unique<Model>(build_model(constants_, 299.7925f, -1, wires));
    auto solution = std::make_unique<Solution>();
    set_currents(*model, *solution, model->wave_number);
    for (const Vec3 point : {Vec3{0.1f, 0.2f, 0}, Vec3{-0.3f, 0.05f, 0}, Vec3{0, 0, 0}}) {
      const FieldVector e = near_electric_field(*model, constants_, *solution, point);
      const Real normal = magnitude(e.component[2]);
      ASSERT_GT(normal, 0);
      // Each tangential part is the difference of a wire's term and its
      // image's; single precision leaves about 1e-5 of the field.
      EXPECT_LT(magnitude(e.component[0]), 1e-3f * normal) << point.x << " " << point.y;
      EXPECT_LT(magnitude(e.component[1]), 1e-3f * normal) << point.x << " " << point.y;
      // The normal magnetic field vanishes too.
      const FieldVector h = near_magnetic_field(*model, constants_, *solution, point);
      EXPECT_LT(magnitude(h.component[2]), 1e-3f * magnitude(h)) << point.x << " " << point.y;
    }
  }
}

TEST_F(GroundFieldTest, GroundedMonopoleHasTheFieldOfTheDipoleMadeWithItsImage) {
  // Image theory: above a perfect ground a quarter-wave monopole on the
  // ground radiates like the half-wave dipole of the monopole and its image
  // in free space, with the same current at the same height.  This checks
  // the ground pulse, whose first half is the image of its own segment.
  auto monopole = std::make_unique<Model>(
      build_model(constants_, 299.7925f, -1, {{5, {0, 0, 0}, {0, 0, 0.25f}, 0.001f}}));
  auto dipole = std::make_unique<Model>(
      build_model(constants_, 299.7925f, 1, {{10, {0, 0, -0.25f}, {0, 0, 0.25f}, 0.001f}}));
  ASSERT_EQ(monopole->pulse_count, 5);
  ASSERT_EQ(dipole->pulse_count, 9);
  ASSERT_TRUE(is_ground_pulse(*monopole, 1));
  auto mono_currents = std::make_unique<Solution>();
  auto dipole_currents = std::make_unique<Solution>();
  const Real k = dipole->wave_number;
  for (int p = 1; p <= 9; ++p) {
    const Real z = dipole->points[centre_point(*dipole, p)].z;
    dipole_currents->current_re[p] = std::cos(k * z);
    dipole_currents->current_im[p] = -0.2f * std::cos(k * z);
  }
  for (int p = 1; p <= 5; ++p) {
    // Monopole pulse p sits where dipole pulse p + 4 does.
    mono_currents->current_re[p] = dipole_currents->current_re[p + 4];
    mono_currents->current_im[p] = dipole_currents->current_im[p + 4];
  }
  for (const Vec3 point : {Vec3{0.3f, 0.1f, 0.15f}, Vec3{0.05f, 0, 0.02f}, Vec3{1, -2, 0}}) {
    const FieldVector em = near_electric_field(*monopole, constants_, *mono_currents, point);
    const FieldVector ed = near_electric_field(*dipole, constants_, *dipole_currents, point);
    const FieldVector hm = near_magnetic_field(*monopole, constants_, *mono_currents, point);
    const FieldVector hd = near_magnetic_field(*dipole, constants_, *dipole_currents, point);
    // Same sums in a different order and with mirrored sample points:
    // agreement to single-precision rounding amplified by the differences.
    const Real e_tol = 1e-4f * magnitude(ed);
    const Real h_tol = 1e-4f * magnitude(hd);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(em.component[a].re, ed.component[a].re, e_tol) << point.x << " axis " << a;
      EXPECT_NEAR(em.component[a].im, ed.component[a].im, e_tol) << point.x << " axis " << a;
      EXPECT_NEAR(hm.component[a].re, hd.component[a].re, h_tol) << point.x << " axis " << a;
      EXPECT_NEAR(hm.component[a].im, hd.component[a].im, h_tol) << point.x << " axis " << a;
    }
  }
}

}  // namespace
}  // namespace vorelix::analyzer
