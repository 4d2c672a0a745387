/*
 * Tests find_resonances and minimum_swr on hand-made BandPoints. find_resonances looks at
 * neighbouring valid points where the reactance changes sign and reports the interpolated
 * frequency, R and the direction of the change. minimum_swr returns the index of the lowest SWR
 * among valid points, or no value if none is valid.
 */
#include "sweep/resonances.h"

#include <gtest/gtest.h>

namespace vorelix::sweep {
namespace {

// Builds a valid point; SWR defaults to 2 where only impedance matters.
BandPoint point(double mhz, double r, double x, double swr = 2) { return {mhz, r, x, swr, true}; }

TEST(Resonances, LinearReactanceGivesItsExactZero) {
  // X = 4 (f - 7.13), R = 10 f: the straight line through any two rows is X itself.
  std::vector<BandPoint> points;
  // The bound 7.31 leaves room for rounding in the summed f, so four points, 7.0 to 7.3, are made.
  // X changes sign between 7.1 and 7.2, and R at 7.13 is 71.3.
  for (double f = 7.0; f <= 7.31; f += 0.1) points.push_back(point(f, 10 * f, 4 * (f - 7.13)));
  const std::vector<Resonance> found = find_resonances(points);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].mhz, 7.13, 1e-12);
  EXPECT_NEAR(found[0].r, 71.3, 1e-10);
  EXPECT_TRUE(found[0].rising);
}

TEST(Resonances, SeriesAndParallelCrossingsAndAnExactZero) {
  const std::vector<BandPoint> points = {
      point(1, 50, -30), point(2, 60, 10),    // rising at 1.75
      point(3, 500, 40), point(4, 900, -20),  // falling at 3 + 40/60
      point(5, 40, 0),                        // exact zero between -20 and +5: rising
      point(6, 45, 5)};
  const std::vector<Resonance> found = find_resonances(points);
  ASSERT_EQ(found.size(), 3u);
  // X goes from -30 to 10, so it reaches zero three quarters of the way: f = 1.75 and R = 50 +
  // 0.75 × 10 = 57.5.
  EXPECT_DOUBLE_EQ(found[0].mhz, 1.75);
  EXPECT_DOUBLE_EQ(found[0].r, 57.5);
  EXPECT_TRUE(found[0].rising);
  EXPECT_DOUBLE_EQ(found[1].mhz, 3 + 40.0 / 60.0);
  EXPECT_FALSE(found[1].rising);
  EXPECT_DOUBLE_EQ(found[2].mhz, 5);
  EXPECT_DOUBLE_EQ(found[2].r, 40);
  EXPECT_TRUE(found[2].rising);
}

TEST(Resonances, NoCrossingOverAPointWithoutImpedance) {
  std::vector<BandPoint> points = {point(1, 50, -30), point(2, 0, 0), point(3, 60, 10)};
  // The invalid middle point breaks both pairs, so the sign change from -30 to 10 across it is not
  // reported.
  points[1].valid = false;
  EXPECT_TRUE(find_resonances(points).empty());
}

TEST(MinimumSwr, LowestValueFirstOnATieInvalidPointsSkipped) {
  std::vector<BandPoint> points = {point(1, 0, 0, 3), point(2, 0, 0, 1.5), point(3, 0, 0, 0.5),
                                   point(4, 0, 0, 1.5)};
  // The lowest SWR, 0.5, is at an invalid point. Of the two remaining 1.5 values, index 1 wins
  // over index 3.
  points[2].valid = false;
  EXPECT_EQ(minimum_swr(points), 1u);
  for (BandPoint& p : points) p.valid = false;
  EXPECT_FALSE(minimum_swr(points).has_value());
}

}  // namespace
}  // namespace vorelix::sweep
