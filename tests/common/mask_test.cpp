/*
 * Checks format_masked against a mask in which runs of '#' with an optional '.' make a fixed-point
 * field and a trailing "^^^^" makes an exponent field. Other mask characters are copied as they
 * stand. The mask is used again while values remain and stops before a field once they run out.
 * The masked helper turns each call's output into a string, and most tests compare it with literal
 * text. Values that do not fit their field, and non-finite values, come out in full after a '%'.
 * The last two tests check rounding against references built by hand from snprintf's exact digits
 * over thousands of generated floats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/mask.h"

namespace vorelix::common {
namespace {

std::string masked(std::string_view mask, std::vector<float> values) {
  // Room for every value's pass over the mask, kMaskFieldMax more per value, one more mask and one
  // byte; the count that format_masked returns sets the string's length.
  std::vector<char> out(values.size() * (mask.size() + kMaskFieldMax) + mask.size() + 1);
  return std::string(out.data(), format_masked(mask, values, out.data()));
}

// One mask, one value and the exact text it must produce.
struct Case {
  const char* mask;
  float value;
  const char* expected;
};

TEST(Mask, WritesAnglesAndPhasesRoundedToTwoDecimals) {
  const Case cases[] = {
      {"###.##", 0.0f, "  0.00"},
      {"###.##", 0.5f, "  0.50"},
      {"###.##", -0.5f, " -0.50"},
      {"###.##", 90.0f, " 90.00"},
      {"###.##", 180.0f, "180.00"},
      {"###.##", -0.001f, " -0.00"},
      {"###.##", -99.99f, "-99.99"},
      {"###.##", 999.99f, "999.99"},
      {"###.##", 12.344999f, " 12.34"},
      {"###.##", -0.0f, "  0.00"},
      {"###.##", 0.004f, "  0.00"},
      {"###.##", 0.005f, "  0.00"},  // the float nearest 0.005 lies below it
      {"###.##", 0.0051f, "  0.01"},
  };
  for (const Case& c : cases) EXPECT_EQ(masked(c.mask, {c.value}), c.expected) << c.value;
}

// Ties go away from zero in both directions, unlike the round-half-even of a default printf.
TEST(Mask, RoundsHalfwayValuesAwayFromZero) {
  // Exactly representable halves: 0.125 and 0.375 lie on the half of the
  // second decimal, 2.5 on the half of the units.
  EXPECT_EQ(masked("###.##", {0.125f}), "  0.13");
  EXPECT_EQ(masked("###.##", {-0.125f}), " -0.13");
  EXPECT_EQ(masked("###.##", {0.375f}), "  0.38");
  EXPECT_EQ(masked("###", {2.5f}), "  3");
  EXPECT_EQ(masked("###", {-2.5f}), " -3");
  EXPECT_EQ(masked("###", {0.5f}), "  1");
  // 1.0625 is a tie at four significant digits.
  EXPECT_EQ(masked("##.###^^^^", {1.0625f}), " 1.063E+00");
  EXPECT_EQ(masked("##.###^^^^", {-1.0625f}), "-1.063E+00");
  // The float nearest 0.145 lies below it: the exact value decides.
  EXPECT_EQ(masked("###.##", {0.145f}), "  0.14");
}

// A field that is too narrow is not cut short: the whole value follows a '%', so the text is
// longer than the mask.
TEST(Mask, WritesTooWideValuesInFullAfterPercent) {
  EXPECT_EQ(masked("###.##", {-135.0f}), "%-135.00");
  EXPECT_EQ(masked("###.##", {-99.995f}), "%-100.00");
  // The float nearest 999.995 lies below it and still fits; the next one up
  // rounds to 1000.00.
  EXPECT_EQ(masked("###.##", {999.995f}), "999.99");
  // The next float above 999.995 rounds to 1000.00, seven characters for a six-character field, so
  // it overflows.
  EXPECT_EQ(masked("###.##", {std::nextafter(999.995f, 1e9f)}), "%1000.00");
  EXPECT_EQ(masked("###.##", {-100.0f}), "%-100.00");
  // The value written in full is the float's exact integer value, not the typed literal 1e20.
  EXPECT_EQ(masked("###.##", {1e20f}), "%100000002004087734272.00");
  EXPECT_EQ(masked("###", {1000.0f}), "%1000");
}

// The exponent field keeps four significant digits, so a mantissa of 9.9995 rounds to 10.00 and
// the exponent goes up by one.
TEST(Mask, WritesExponentFieldWithFourSignificantDigits) {
  const Case cases[] = {
      {"##.###^^^^", 0.00123456f, " 1.235E-03"},   {"##.###^^^^", 0.0f, " 0.000E+00"},
      {"##.###^^^^", -0.5f, "-5.000E-01"},         {"##.###^^^^", 9.9995f, " 1.000E+01"},
      {"##.###^^^^", 1.0f, " 1.000E+00"},          {"##.###^^^^", 123456.0f, " 1.235E+05"},
      {"##.###^^^^", 3.4028235e38f, " 3.403E+38"}, {"##.###^^^^", 1e-40f, " 1.000E-40"},
      {"##.###^^^^", 1.4e-45f, " 1.401E-45"},      {"##.###^^^^", -9.99949f, "-9.999E+00"},
      {"##.###^^^^", 999.95f, " 1.000E+03"},  // 999.95f lies just above 999.95
      {"##.###^^^^", 0.1f, " 1.000E-01"},
  };
  for (const Case& c : cases) EXPECT_EQ(masked(c.mask, {c.value}), c.expected) << c.value;
}

// Each run of '#' is one field, and the spaces between runs are copied unchanged.
TEST(Mask, CopiesLiteralCharactersAndFillsEveryField) {
  EXPECT_EQ(masked("###  ###   ##", {0, 1, 1}), "  0    1    1");
  EXPECT_EQ(masked("###  ###   ##", {-12, 250, 50}), "-12  250   50");
  EXPECT_EQ(masked("###.##    ", {45}), " 45.00    ");
  EXPECT_EQ(masked("       ##.###^^^^", {2.5f}), "        2.500E+00");
  EXPECT_EQ(masked("   ###.##   ", {-120}), "   %-120.00   ");
}

// Infinities and NaN have no digits, so only the '%' mark and their name are written.
TEST(Mask, MarksNonFiniteValuesAsOverflowingTheirField) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(masked("###.##", {inf}), "%INF");
  EXPECT_EQ(masked("##.###^^^^", {-inf}), "%-INF");
  EXPECT_EQ(masked("###.##", {std::numeric_limits<float>::quiet_NaN()}), "%NAN");
}

// The literal spaces after the first field are still written, but the second field is not started
// without a value.
TEST(Mask, StopsBeforeTheNextFieldWhenValuesRunOut) {
  EXPECT_EQ(masked("###  ###   ##", {7}), "  7  ");
}

// With two values and one field, the whole mask, trailing spaces included, is written twice.
TEST(Mask, UsesTheMaskAgainWhenValuesRemain) {
  EXPECT_EQ(masked("###.##    ", {1, 2}), "  1.00      2.00    ");
}

TEST(Mask, AgreesWithHalfAwayRoundingOfTheExactValueOverManyFloats) {
  // Reference: the exact decimal expansion of each float, rounded by hand.
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    // A linear congruential step; the fixed seed keeps every run the same.
    state = state * 1664525u + 1013904223u;
    const float v =
        static_cast<float>(static_cast<std::int32_t>(state >> 8) % 200000 - 100000) / 256.0f;
    char exact[200];
    // A multiple of 1/256 ends within eight decimals, so forty decimals print the absolute value
    // exactly.
    std::snprintf(exact, sizeof exact, "%.40f", static_cast<double>(v < 0 ? -v : v));
    // Round at the second decimal by hand from the exact digits.
    std::string s(exact);
    const std::size_t point = s.find('.');
    // The integer digits joined with the first two decimals; for 1.005859375 this is "100", and
    // the third decimal '5' rounds it up to "101".
    std::string kept = s.substr(0, point) + s.substr(point + 1, 2);
    // A third decimal of 5 or more rounds the magnitude up, so ties go away from zero; the carry
    // loop turns trailing 9s into 0s and may add a leading 1.
    if (s[point + 3] >= '5') {
      int k = static_cast<int>(kept.size()) - 1;
      while (k >= 0 && kept[k] == '9') kept[k--] = '0';
      if (k >= 0)
        ++kept[k];
      else
        kept.insert(kept.begin(), '1');
    }
    while (kept.size() > 3 && kept[0] == '0') kept.erase(kept.begin());
    std::string text =
        (v < 0 ? "-" : "") + kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    // Six characters is the width of "###.##": shorter text is padded on the left, and longer text
    // gets the '%' prefix.
    if (text.size() < 6)
      text.insert(0, 6 - text.size(), ' ');
    else if (text.size() > 6)
      text.insert(0, "%");
    ASSERT_EQ(masked("###.##", {v}), text) << v;
  }
}

TEST(Mask, ExponentFieldAgreesWithExactRoundingOverManyMagnitudes) {
  std::uint32_t state = 99;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    // Clearing the sign bit keeps the draw positive, which matches the leading blank in the
    // expected text.
    std::uint32_t bits = state & 0x7FFFFFFFu;
    // Exponent bits of all ones (infinity, NaN) and of zero (zero, subnormals) are skipped, so
    // only normal floats are tested.
    if ((bits >> 23) == 0xFF || (bits >> 23) == 0) continue;
    float v;
    std::memcpy(&v, &bits, sizeof v);
    char exact[220];
    // The float widens to double unchanged, and 120 digits are far more than the four kept and the
    // fifth that decides rounding.
    std::snprintf(exact, sizeof exact, "%.120e", static_cast<double>(v));
    // exact[1] is the decimal point, so this joins the first significant digit with the next
    // three.
    std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 3);
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    // exact[5] is the fifth significant digit; 5 or more rounds away from zero.
    if (exact[5] >= '5') {
      int k = 3;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k >= 0)
        ++digits[k];
      else {
        // Rounding 9999 carries past the first digit: 9.9995 becomes 1.000 with the exponent one
        // higher.
        digits = "1000";
        ++exponent;
      }
    }
    char expected[32];
    // A blank stands for the positive sign, and the exponent gets a sign and at least two digits,
    // as in " 1.235E-03".
    std::snprintf(expected, sizeof expected, " %c.%sE%c%02d", digits[0], digits.substr(1).c_str(),
                  exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    ASSERT_EQ(masked("##.###^^^^", {v}), expected) << exact;
  }
}

}  // namespace
}  // namespace vorelix::common
