// One closeness check for single-precision results, with named tolerances.
// A tolerance is relative to the larger magnitude of the two values, and
// absolute below 1, so that values near 0 are not held to a relative bound
// they cannot meet.  The check is two-sided: |actual - expected| is bounded.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vorelix::test_support {

// The spacing of floats at 1: 2^-23, about 1.19e-7.
inline constexpr double kFloatEpsilon = std::numeric_limits<float>::epsilon();
// A short chain of float operations with a library function in it (a square
// root, an arctangent): a few units in the last place, 32 with room.
inline constexpr double kFewRoundings = 32 * kFloatEpsilon;
// A long chain: an elimination over tens of unknowns of a well-conditioned
// (condition number of order ten) system, a sum of many terms.
inline constexpr double kLongChain = 1e-5;
// Angles in degrees formed through an arctangent in float: the phase of a
// value is good to about 2e-4 degrees over the whole circle.
inline constexpr double kPhaseDegrees = 2e-4;

// |actual - expected| <= tolerance * max(1, |actual|, |expected|).
inline ::testing::AssertionResult is_close(double actual, double expected, double tolerance) {
  const double scale = std::max({1.0, std::fabs(actual), std::fabs(expected)});
  const double difference = std::fabs(actual - expected);
  if (difference <= tolerance * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " differs from " << expected << " by " << difference << ", more than "
         << tolerance << " x " << scale;
}

// |actual - expected| <= bound: for quantities whose error does not grow with
// their size (an angle in degrees against kPhaseDegrees).
inline ::testing::AssertionResult is_within(double actual, double expected, double bound) {
  const double difference = std::fabs(actual - expected);
  if (difference <= bound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by "
                                       << difference << ", more than " << bound;
}

}  // namespace vorelix::test_support
