// Far-field physics of solved antennas: half-wave dipole, quarter-wave
// monopole over perfect and highly conducting grounds, and the radiated power
// found by integrating the gain over the sphere.  The currents come from the
// solve entry, the gains from the pattern rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/fields/far_field.h"
#include "analyzer/fields/pattern_rows.h"
#include "analyzer/solver/solve.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

// 299.7925 MHz: a wavelength of 1 m.
constexpr Real kMhz = 299.7925f;

class FarFieldPhysicsTest : public ::testing::Test {
 protected:
  // A centre-fed half-wave dipole along z (22 segments, source on pulse 11).
  void make_dipole() {
    *model_ = test_support::build_model(constants_, kMhz, 1,
                                        {{22, {0, 0, -0.25f}, {0, 0, 0.25f}, 0.001f}});
    add_source(11);
  }
  // A quarter-wave monopole on the ground plane fed at its ground pulse.
  void make_monopole() {
    *model_ =
        test_support::build_model(constants_, kMhz, -1, {{11, {0, 0, 0}, {0, 0, 0.25f}, 0.001f}});
    ASSERT_TRUE(is_ground_pulse(*model_, 1));
    add_source(1);
  }
  void add_source(int pulse) {
    model_->source_count = 1;
    model_->sources[1] = {Real(pulse), 1, 0};
  }

  // The vertical, horizontal and total gain (dBi) in one direction, the
  // model solved as it stands.
  std::vector<double> gains_db(Real theta, Real phi) {
    EXPECT_EQ(solve(*model_, constants_, *solution_).status, SolveStatus::solved);
    const PatternRow row =
        pattern_row(*model_, constants_, *solution_, far_field_sources(*model_, constants_),
                    gain_pattern(solution_->total_power), theta, phi);
    return {row.db_v, row.db_h, row.db_t};
  }

  const Constants constants_ = make_constants();
  std::unique_ptr<Model> model_ = std::make_unique<Model>();
  std::unique_ptr<Solution> solution_ = std::make_unique<Solution>();
};

TEST_F(FarFieldPhysicsTest, HalfWaveDipoleHasAboutTwoDbiBroadsideAndANullAlongItsAxis) {
  make_dipole();
  const auto broadside = gains_db(90, 0);
  // A thin half-wave dipole: 2.15 dBi.
  EXPECT_NEAR(broadside[0], 2.15, 0.15);
  EXPECT_EQ(broadside[1], -999);
  EXPECT_EQ(broadside[2], broadside[0]);
  const auto axis = gains_db(0, 0);
  EXPECT_EQ(axis[0], -999);
  EXPECT_EQ(axis[1], -999);
  EXPECT_EQ(axis[2], -999);
  // Rotational symmetry about the wire.
  EXPECT_EQ(gains_db(90, 123)[0], broadside[0]);
}

TEST_F(FarFieldPhysicsTest, QuarterWaveMonopoleOnPerfectGroundIsThreeDbAboveTheDipole) {
  make_dipole();
  const double dipole = gains_db(90, 0)[2];
  make_monopole();
  *solution_ = Solution{};
  const double monopole = gains_db(90, 0)[2];
  std::printf("dipole broadside %.3f dBi, monopole horizon %.3f dBi\n", dipole, monopole);
  // Half the input power radiates into half the space: 10 log 2.
  EXPECT_NEAR(monopole - dipole, 3.01, 0.15);
}

TEST_F(FarFieldPhysicsTest, FiniteGroundOfVeryHighConductivityApproachesThePerfectGround) {
  make_monopole();
  std::vector<double> perfect;
  for (Real theta : {30.0f, 60.0f, 80.0f}) perfect.push_back(gains_db(theta, 0)[2]);
  model_->media_count = 1;
  model_->media[1] = {10, 1e8f, 1e6f, 0};
  std::size_t i = 0;
  for (Real theta : {30.0f, 60.0f, 80.0f}) {
    EXPECT_NEAR(gains_db(theta, 0)[2], perfect[i++], 0.01) << theta;
  }
}

TEST_F(FarFieldPhysicsTest, GainIntegratedOverTheSphereGivesTheInputPowerOfALosslessDipole) {
  make_dipole();
  ASSERT_EQ(solve(*model_, constants_, *solution_).status, SolveStatus::solved);
  // Power gain 4 pi U / P with the radiation intensity U = |rE|^2 / (2 eta0),
  // eta0 = mu0 c = 376.730313 ohms.
  const double gain_factor = 2 * M_PI / 376.730313 / solution_->total_power;
  // Power gain integrated over the sphere, divided by 4 pi: radiated over
  // input power.  Midpoint rule, 0.5 degree in theta, 10 degrees in phi.
  const double d_theta = 0.5 * M_PI / 180, d_phi = 10 * M_PI / 180;
  double sum = 0;
  for (int i = 0; i < 360; ++i) {
    const double theta = (i + 0.5) * 0.5;
    for (int j = 0; j < 36; ++j) {
      const FarField f = far_field(*model_, constants_, *solution_, Real(theta), Real(j * 10 + 5));
      const double e2 = double(f.e_theta.re) * f.e_theta.re + double(f.e_theta.im) * f.e_theta.im +
                        double(f.e_phi.re) * f.e_phi.re + double(f.e_phi.im) * f.e_phi.im;
      sum += e2 * gain_factor * std::sin(theta * M_PI / 180) * d_theta * d_phi;
    }
  }
  const double ratio = sum / (4 * M_PI);
  std::printf("radiated / input power of the half-wave dipole: %.5f\n", ratio);
  EXPECT_NEAR(ratio, 1.0, 0.05);
}

}  // namespace
}  // namespace vorelix::analyzer
