#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/decimal_round.h"

namespace vorelix::common {
namespace {

struct Case {
  float value;
  int places;  // significant digits or decimals
  const char* digits;
  int exp10;
};

std::string text(const DecimalDigits& r) {
  return std::string(r.digits, static_cast<std::size_t>(r.count));
}

// The expected digits are the exact decimal expansion of each float rounded
// half up by hand (checked with Python's decimal module on the float's exact
// value), not earlier output of this code.
TEST(DecimalRound, RoundsToSignificantDigitsOnTheExactValue) {
  const float max = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();  // 1.4012984643248170709e-45
  const Case cases[] = {
      // 0.1f is 0.100000001490116119384765625: one digit, the scaled path, and
      // past 15 digits the exact path, which keeps the trailing zeros.
      {0.1f, 1, "1", -1},
      {0.1f, 10, "1000000015", -10},
      {0.1f, 16, "1000000014901161", -16},
      {0.1f, 40, "1000000014901161193847656250000000000000", -40},
      // Exact ties go away from zero, on the scaled and on the exact path
      // (2^-24 = 5.9604644775390625e-08, 2^-30 = 9.31322574615478515625e-10).
      {1.0625f, 4, "1063", -3},
      {1234567.5f, 7, "1234568", 0},
      {12345665.0f, 7, "1234567", 1},
      {std::ldexp(1.0f, -24), 16, "5960464477539063", -23},
      {std::ldexp(1.0f, -30), 20, "93132257461547851563", -29},
      // The float nearest 12.34565 lies below it.
      {12.34565f, 7, "1234565", -5},
      // A carry through every digit gives 1 followed by zeros one decade up.
      {9999.5f, 4, "1000", 1},
      {999.95f, 4, "1000", 0},
      {1e-6f, 7, "1000000", -12},  // 9.99999997e-07
      // The extremes of the float range.
      {max, 7, "3402823", 32},
      {tiny, 7, "1401298", -51},
      {tiny, 40, "1401298464324817070923729583289916131280", -84},
  };
  for (const Case& c : cases) {
    const DecimalDigits r = round_to_significant(c.value, c.places);
    EXPECT_EQ(text(r), c.digits) << c.value << " to " << c.places;
    EXPECT_EQ(r.exp10, c.exp10) << c.value << " to " << c.places;
  }
}

TEST(DecimalRound, RoundsToDecimalPlacesOnTheExactValue) {
  const Case cases[] = {
      {0.125f, 2, "13", -2},
      {0.145f, 2, "14", -2},       // the float lies below 0.145
      {999.995f, 2, "99999", -2},  // and this one below 999.995
      {2.5f, 0, "3", 0},
      {0.0f, 2, "0", -2},
      {0.004f, 2, "0", -2},
      // Past 12 places the exact digits decide: 2^-14 = 0.00006103515625 is a
      // tie at 13 places, 2^-30 none.
      {std::ldexp(1.0f, -14), 13, "610351563", -13},
      {std::ldexp(1.0f, -30), 13, "9313", -13},
      {std::ldexp(1.0f, -24), 20, "5960464477539", -20},
      // Below half of the last place nothing is left; from half on, a 1.
      {1e-21f, 20, "0", -20},
      {6e-21f, 20, "1", -20},
      {std::numeric_limits<float>::denorm_min(), 20, "0", -20},
      // Integers of 19 digits and more keep all of them.
      {1e20f, 2, "10000000200408773427200", -2},
      {std::numeric_limits<float>::max(), 0, "340282346638528859811704183484516925440", 0},
  };
  for (const Case& c : cases) {
    const DecimalDigits r = round_to_decimals(c.value, c.places);
    EXPECT_EQ(text(r), c.digits) << c.value << " to " << c.places;
    EXPECT_EQ(r.exp10, c.exp10) << c.value << " to " << c.places;
  }
}

}  // namespace
}  // namespace vorelix::common
