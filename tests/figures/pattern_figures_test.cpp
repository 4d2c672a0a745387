// The pattern figures on patterns with closed forms, sampled on grids as the
// analyzer writes them.  Each tolerance follows from the grid step: a
// beamwidth interpolated linearly in decibels between points h degrees apart
// is off by at most h^2/8 |G''| / |G'| at the half-power point; an average
// by the trapezoidal rule's error of order h^2.
#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "figures/pattern_figures.h"

namespace vorelix::figures {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

std::vector<double> angles(double start, double step, int count) {
  std::vector<double> v;
  for (int i = 0; i < count; ++i) v.push_back(start + step * i);
  return v;
}

PatternGrid sampled(std::vector<double> zenith, std::vector<double> azimuth,
                    const std::function<double(double, double)>& gain_db) {
  PatternGrid grid{std::move(zenith), std::move(azimuth), {}, GainScale::dbi};
  for (double phi : grid.azimuth_deg) {
    for (double theta : grid.zenith_deg) grid.gain_db.push_back(gain_db(theta, phi));
  }
  return grid;
}

double db(double linear) { return linear > 0 ? 10 * std::log10(linear) : -999; }

// The short dipole along z: G = 1.5 sin^2 theta, 1.76 dBi, -3 dB at 45 and
// 135 degrees, average 1 over the sphere.
double short_dipole(double theta, double) {
  return db(1.5 * std::pow(std::sin(theta * kRadian), 2));
}

TEST(PatternFigures, ShortDipoleOnTheWholeSphere) {
  const PatternGrid grid = sampled(angles(0, 1, 181), angles(0, 5, 72), short_dipole);
  ASSERT_FALSE(grid_problem(grid));
  const PatternFigures f = pattern_figures(grid);
  EXPECT_NEAR(f.max_db, 10 * std::log10(1.5), 1e-9);
  EXPECT_DOUBLE_EQ(f.max_direction.zenith_deg, 90);
  EXPECT_DOUBLE_EQ(f.max_direction.azimuth_deg, 0);
  ASSERT_TRUE(f.elevation_beam);
  // -3 dB is a power ratio of 10^-0.3 = 0.5012, not one half: sin^2 theta
  // reaches it at 45.068 degrees, a beamwidth of 89.86 rather than 90.
  // |G''|/|G'| of 10 log10 sin^2 there is 2 per radian: h = 1 degree gives
  // 1/8 x 2 x (pi/180) degrees, well under 0.01.
  const double low = std::asin(std::sqrt(std::pow(10.0, -0.3))) / kRadian;
  EXPECT_NEAR(f.elevation_beam->low_deg, low, 0.01);
  EXPECT_NEAR(f.elevation_beam->high_deg, 180 - low, 0.01);
  EXPECT_FALSE(f.azimuth_beam) << "the pattern does not vary with azimuth";
  ASSERT_TRUE(f.front_to_back_db);
  EXPECT_DOUBLE_EQ(*f.front_to_back_db, 0);
  EXPECT_FALSE(f.takeoff_deg);
  EXPECT_EQ(f.coverage, Coverage::whole_sphere);
  EXPECT_NEAR(f.covered_sr, 4 * std::numbers::pi, 1e-9);
  // The trapezoidal rule in zenith with a 1 degree step: error below 1e-4.
  EXPECT_NEAR(f.average_gain, 1, 1e-4);
  EXPECT_NEAR(radiated_fraction(f), 1, 1e-4);
}

TEST(PatternFigures, MonopoleOverGroundAveragesTwoOverTheUpperHalfSpace) {
  // The image doubles the gain of the free-space short dipole in the upper
  // half-space: 3 sin^2 theta, 4.77 dBi at the horizon.
  const PatternGrid grid = sampled(angles(0, 1, 91), angles(0, 10, 36), [](double t, double) {
    return db(3 * std::pow(std::sin(t * kRadian), 2));
  });
  const PatternFigures f = pattern_figures(grid);
  EXPECT_NEAR(f.max_db, 10 * std::log10(3), 1e-9);
  ASSERT_TRUE(f.takeoff_deg);
  EXPECT_DOUBLE_EQ(*f.takeoff_deg, 0);
  EXPECT_EQ(f.coverage, Coverage::upper_half_space);
  EXPECT_NEAR(f.average_gain, 2, 2e-4);
  EXPECT_NEAR(radiated_fraction(f), 1, 1e-4);
  EXPECT_FALSE(f.elevation_beam) << "the pattern ends at the horizon, not 3 dB down";
  // Over ground the back direction is the same elevation at the opposite azimuth.
  EXPECT_DOUBLE_EQ(f.back_direction.zenith_deg, 90);
  EXPECT_DOUBLE_EQ(f.back_direction.azimuth_deg, 180);
  ASSERT_TRUE(f.front_to_back_db);
  EXPECT_DOUBLE_EQ(*f.front_to_back_db, 0);
}

// A lobe -3 (angle / 32)^2 dB: half power exactly 32 degrees either side.
// With h = 5, |G''| / |G'| at 32 degrees is 1/32 per degree: 25/8/32 = 0.1.
double lobe(double angle) { return 6 - 3 * std::pow(angle / 32, 2); }
constexpr double kLobeTolerance = 0.1;

TEST(PatternFigures, BeamwidthsAcrossAzimuthZeroAndAcrossTheZenith) {
  struct Case {
    const char* what;
    std::function<double(double, double)> gain;
    std::optional<double> elevation_width, azimuth_width;
  };
  const Case cases[] = {
      // A beam at the horizon towards azimuth 0: the azimuth cut's lobe
      // spans 355..5, the elevation lobe is centred on zenith 90.
      {"beam along x",
       [](double t, double p) {
         const double dp = std::remainder(p, 360.0);
         return lobe(std::hypot(t - 90, dp));
       },
       64, 64},
      // A beam straight up: the elevation cut crosses zenith 0 from one half
      // to the other; the azimuth cut at zenith 0 is one point.
      {"beam up", [](double t, double) { return lobe(t); }, 64, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PatternFigures f = pattern_figures(sampled(angles(0, 5, 37), angles(0, 5, 72), c.gain));
    EXPECT_DOUBLE_EQ(f.max_db, 6);
    ASSERT_EQ(f.elevation_beam.has_value(), c.elevation_width.has_value());
    if (c.elevation_width) {
      EXPECT_NEAR(f.elevation_beam->width_deg(), *c.elevation_width, 2 * kLobeTolerance);
    }
    ASSERT_EQ(f.azimuth_beam.has_value(), c.azimuth_width.has_value());
    if (c.azimuth_width) {
      EXPECT_NEAR(f.azimuth_beam->width_deg(), *c.azimuth_width, 2 * kLobeTolerance);
      EXPECT_NEAR(f.azimuth_beam->low_deg, -32, kLobeTolerance);
    }
  }
}

TEST(PatternFigures, PartialGridsCloseOnlyWithinTheirAngles) {
  // A quarter turn of azimuth 0..90: a lobe at 45 closes inside it, a lobe
  // at 80 runs off the grid's end, and the cut never bridges 90..360.
  const auto at = [](double centre) {
    return [centre](double t, double p) { return lobe(std::hypot(t - 90, p - centre)); };
  };
  const PatternFigures inside =
      pattern_figures(sampled(angles(0, 5, 37), angles(0, 5, 19), at(45)));
  ASSERT_TRUE(inside.azimuth_beam);
  EXPECT_NEAR(inside.azimuth_beam->width_deg(), 64, 2 * kLobeTolerance);
  EXPECT_EQ(inside.coverage, Coverage::part_of_sphere);
  EXPECT_NEAR(inside.covered_sr, std::numbers::pi, 1e-9) << "a quarter of the sphere";

  const PatternFigures edge = pattern_figures(sampled(angles(0, 5, 37), angles(0, 5, 19), at(80)));
  EXPECT_FALSE(edge.azimuth_beam);
  EXPECT_FALSE(edge.front_to_back_db) << edge.back_note;
  EXPECT_NE(edge.back_note.find("not in the file's grid"), std::string::npos);
}

TEST(PatternFigures, FrontToBackAndFrontToRear) {
  // Vertical elements in a row along x: the element's sin^2 theta times the
  // array factor |1 + 0.5 cos psi|^2, psi the angle from +x.
  // F/B = 20 log10(1.5 / 0.5) = 9.54 dB.  The rear half-space holds psi > 90
  // only: on a 2 degree grid its largest gain is on the horizon at psi = 92.
  const auto cardioid = [](double t, double p) {
    const double s = std::sin(t * kRadian);
    return db(s * s * std::pow(1 + 0.5 * s * std::cos(p * kRadian), 2));
  };
  const PatternGrid grid = sampled(angles(0, 2, 91), angles(0, 2, 180), cardioid);
  const PatternFigures f = pattern_figures(grid);
  ASSERT_TRUE(f.front_to_back_db);
  EXPECT_NEAR(*f.front_to_back_db, 20 * std::log10(3), 1e-9);
  ASSERT_TRUE(f.front_to_rear_db);
  EXPECT_NEAR(*f.front_to_rear_db, 20 * std::log10(1.5 / (1 + 0.5 * std::cos(92 * kRadian))), 1e-9);

  // A forward direction of the user's: the ratios measured from it.
  const PatternFigures side = pattern_figures(grid, {Direction{90, 90}});
  ASSERT_TRUE(side.front_to_back_db);
  EXPECT_NEAR(*side.front_to_back_db, 0, 1e-9) << "the pattern is symmetric about the x axis";
  const PatternFigures off = pattern_figures(grid, {Direction{91, 0}});
  EXPECT_FALSE(off.front_to_back_db);
  EXPECT_FALSE(off.front_to_rear_db);
  EXPECT_NE(off.back_note.find("is not in the file's grid"), std::string::npos);
}

TEST(PatternCuts, TowardsANullThePowerFallsLinearly) {
  // A lobe at zenith 45 with a null (-999 dB) at the grid's next angle 90:
  // decibels would put the -3 dB point 3/999 of the step away; the power
  // falling linearly from 1 to 0 over the step crosses 10^-0.3 at 0.4988 of it.
  const PatternGrid grid{{0, 45, 90}, {0}, {-20, 0, -999}, GainScale::dbi};
  const auto beam = half_power_points(elevation_cut(grid, 1, 0));
  ASSERT_TRUE(beam);
  EXPECT_NEAR(beam->high_deg, 45 + 45 * (1 - std::pow(10.0, -0.3)), 1e-9);
}

TEST(SolidAngle, WholeTurnsWrittenEitherWay) {
  const auto flat = [](double, double) { return 0.0; };
  // 0..355 by 5 closes the turn by wrapping; 0..360 by closing on itself.
  for (const auto& azimuth : {angles(0, 5, 72), angles(0, 5, 73), angles(-180, 10, 36)}) {
    const GridWeights w = grid_weights(sampled(angles(0, 2, 91), azimuth, flat));
    EXPECT_EQ(w.coverage, Coverage::whole_sphere);
    EXPECT_NEAR(w.total, 4 * std::numbers::pi, 1e-9);
  }
  // Zenith angles in falling order, with a step that is not whole.
  const GridWeights half = grid_weights(sampled(angles(90, -2.5, 37), angles(0, 30, 12), flat));
  EXPECT_EQ(half.coverage, Coverage::upper_half_space);
  EXPECT_NEAR(half.total, 2 * std::numbers::pi, 1e-9);
}

TEST(PatternGrid, ProblemsThatLeaveNoFigures) {
  const auto flat = [](double, double) { return 0.0; };
  struct Case {
    PatternGrid grid;
    const char* problem;
  };
  const Case cases[] = {
      {sampled({90}, {0}, flat), "1 direction; the figures need at least two"},
      {sampled({0, 0}, {0}, flat), "repeats a zenith angle"},
      {sampled({0, 10}, {0, 0}, flat), "repeats an azimuth angle"},
      {sampled({-10, 10}, {0}, flat), "zenith angles outside 0 to 180"},
      {sampled({0, 10}, {0, 200, 400}, flat), "more than a full turn"},
      {PatternGrid{{0, 10}, {0}, {1}, GainScale::dbi}, "1 gains for 2 directions"},
      {PatternGrid{{0, 10}, {0}, {1, NAN}, GainScale::dbi}, "not a finite number"},
      {PatternGrid{{0, 10}, {0}, {1, 6627187}, GainScale::dbi}, "a gain above 300 dB"},
  };
  for (const Case& c : cases) {
    const auto problem = grid_problem(c.grid);
    ASSERT_TRUE(problem) << c.problem;
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
  // A single cut is enough.
  EXPECT_FALSE(grid_problem(sampled({0, 90}, {0}, flat)));
}

}  // namespace
}  // namespace vorelix::figures
