/*
 * Checks magnitude_phase against fixed cases: the magnitude and the phase in degrees of a complex
 * value, with phase 0 wherever the real part is 0 and for a negative real value, and finite,
 * non-NaN results where squaring the parts would overflow or underflow in single precision.
 */
#include "analyzer/fields/magnitude_phase.h"

#include <gtest/gtest.h>

#include "support/closeness.h"

namespace vorelix::analyzer {
namespace {

using test_support::is_close;
using test_support::is_within;
using test_support::kFewRoundings;
using test_support::kPhaseDegrees;

// One input value with its expected magnitude and phase in degrees.
struct Case {
  Real re, im, magnitude, phase;
};

TEST(MagnitudePhase, FollowsTheQuadrantRuleWithZeroPhaseOnTheImaginaryAxis) {
  const Constants constants = make_constants();
  // Phase 0 whenever the real part is 0, and for a negative real value.
  const Case cases[] = {
      {0, 5, 5, 0},
      {-2, 0, 2, 0},
      {-1, 1, 1.41421356f, 135},
      {-1, -1, 1.41421356f, -135},
      {3, 4, 5, 53.1301024f},
      {0, 0, 0, 0},
      {0, -7, 7, 0},
      {1, -1, 1.41421356f, -45},
  };
  for (const Case& c : cases) {
    const MagnitudePhase mp = magnitude_phase(constants, c.re, c.im);
    // Single-precision atan and sqrt: a few units in the last place.
    EXPECT_TRUE(is_close(mp.magnitude, c.magnitude, kFewRoundings)) << c.re << " " << c.im;
    EXPECT_TRUE(is_within(mp.phase, c.phase, kPhaseDegrees)) << c.re << " " << c.im;
  }
}

TEST(MagnitudePhase, OverflowingSquaresGiveTheFiniteMagnitude) {
  const Constants constants = make_constants();
  // Each square (9E38, 1.6E39) exceeds the single-precision maximum of about 3.4E38, yet the 3-4-5
  // triangle gives 5E19 and -53.13 degrees.
  const MagnitudePhase mp = magnitude_phase(constants, 3e19f, -4e19f);
  EXPECT_NEAR(mp.magnitude, 5e19f, 5e13f);
  EXPECT_NEAR(mp.phase, -53.1301f, 1e-3f);
}

TEST(MagnitudePhase, UnderflowingSquaresGiveZeroMagnitudeNotNaN) {
  const Constants constants = make_constants();
  // 1E-30 squared is 1E-60, which underflows to 0: the magnitude is exactly 0, while the phase
  // still follows from the equal parts, -45 degrees.
  const MagnitudePhase mp = magnitude_phase(constants, 1e-30f, -1e-30f);
  EXPECT_EQ(mp.magnitude, 0.0f);
  EXPECT_NEAR(mp.phase, -45.0f, 1e-4f);
}

}  // namespace
}  // namespace vorelix::analyzer
