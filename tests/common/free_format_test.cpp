/*
 * Checks format_real and format_integer, which write a number between a leading space or minus
 * sign and a trailing space. Floats get seven significant digits, rounded half away from zero on
 * the exact value, in plain notation or with a two-digit E exponent. Fixed cases pin the layout,
 * the seven-digit switch points, ties, carries and the non-finite markers. A reference formatter
 * built on printf's decimal expansion is then compared with format_real over many generated
 * floats.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "common/free_format.h"

namespace vorelix::common {
namespace {

// The return value of format_real is taken as the length of the text in buf.
std::string real(float v) {
  char buf[kFreeFormatMax];
  return std::string(buf, format_real(v, buf));
}

std::string integer(std::int32_t v) {
  char buf[kFreeFormatMax];
  return std::string(buf, format_integer(v, buf));
}

struct Case {
  float value;
  const char* expected;
};

TEST(FreeFormat, WritesTheDocumentedExamples) {
  const Case cases[] = {
      {0.5f, " .5 "},
      {0.001f, " .001 "},
      {100.0f, " 100 "},
      {1234.5f, " 1234.5 "},
      {12345678.0f, " 1.234568E+07 "},
      {1e-8f, " 1E-08 "},
      {0.01234567f, " 1.234567E-02 "},
      {-1234.5f, "-1234.5 "},
      {-0.5f, "-.5 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {1.0f, " 1 "},
      {-7.0f, "-7 "},
  };
  for (const Case& c : cases) EXPECT_EQ(real(c.value), c.expected) << c.value;
}

TEST(FreeFormat, SwitchesToExponentNotationAtTheSevenDigitBoundaries) {
  const Case cases[] = {
      // e + n <= 7 keeps plain notation up to seven integer digits.
      {9999999.0f, " 9999999 "},
      {1000000.0f, " 1000000 "},
      {1e7f, " 1E+07 "},
      {12345670.0f, " 1.234567E+07 "},
      {-9999999.0f, "-9999999 "},
      {-1e7f, "-1E+07 "},
      {1234567.0f, " 1234567 "},
      {123456.7f, " 123456.7 "},
      // e >= -7 keeps plain notation down to the seventh decimal.
      {1e-7f, " .0000001 "},
      {1.5e-7f, " 1.5E-07 "},
      {-1e-7f, "-.0000001 "},
      {0.1234567f, " .1234567 "},
      {0.01f, " .01 "},
      {2.5e-7f, " 2.5E-07 "},
      {0.0000012f, " .0000012 "},
      {0.00000123f, " 1.23E-06 "},
      {1e30f, " 1E+30 "},
      {-3.4028235e38f, "-3.402823E+38 "},
      {1.4e-45f, " 1.401298E-45 "},
  };
  for (const Case& c : cases) EXPECT_EQ(real(c.value), c.expected) << c.value;
}

TEST(FreeFormat, RoundsHalfwayCasesAwayFromZeroOnTheExactValue) {
  const Case cases[] = {
      // Exactly representable values whose eighth digit is a 5 and nothing follows.
      {12345665.0f, " 1.234567E+07 "},
      {-12345665.0f, "-1.234567E+07 "},
      {1234567.5f, " 1234568 "},
      {1048576.5f, " 1048577 "},
      {12.34565f, " 12.34565 "},  // the float lies below 12.345650
      {999999.5f, " 999999.5 "},
      {8388607.5f, " 8388608 "},
      // A carry through every digit moves one decade up: the float nearest
      // 1E-06 is 9.99999997E-07, its digits 9999999|97.
      {1e-6f, " .000001 "},
      {1e11f, " 1E+11 "},
      {-1e-6f, "-.000001 "},
      {0.01f, " .01 "},
  };
  for (const Case& c : cases) EXPECT_EQ(real(c.value), c.expected) << c.value;
}

TEST(FreeFormat, WritesNonFiniteValuesAsMarkers) {
  EXPECT_EQ(real(std::numeric_limits<float>::infinity()), " INF ");
  EXPECT_EQ(real(-std::numeric_limits<float>::infinity()), "-INF ");
  EXPECT_EQ(real(std::numeric_limits<float>::quiet_NaN()), " NAN ");
}

TEST(FreeFormat, WritesIntegersWithAllTheirDigits) {
  EXPECT_EQ(integer(0), " 0 ");
  EXPECT_EQ(integer(5), " 5 ");
  EXPECT_EQ(integer(-12), "-12 ");
  EXPECT_EQ(integer(32767), " 32767 ");
  EXPECT_EQ(integer(-32768), "-32768 ");
  EXPECT_EQ(integer(std::numeric_limits<std::int32_t>::min()), "-2147483648 ");
}

// Independent reading of the rule: take the exact decimal expansion, round
// the digit string by hand, then lay it out from n and e.
std::string reference(float v) {
  char exact[220];
  // With 130 decimals after the first digit, exact[0] and exact[2] to exact[7] are the first seven
  // significant digits and exact[8] the eighth.
  std::snprintf(exact, sizeof exact, "%.130e", static_cast<double>(v < 0 ? -v : v));
  std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 6);
  int first = std::atoi(std::strchr(exact, 'e') + 1);  // power of digits[0]
  // Half up on the magnitude: an eighth digit of 5 or more rounds away from zero. A carry through
  // all seven digits gives 1000000 one decade up, so 9.99999997E-07, the float nearest 1E-06,
  // becomes 1 with first -6 and is written .000001.
  if (exact[8] >= '5') {
    int k = 6;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits = "1000000";
      ++first;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  // e is the power of the last kept digit; 0.001 gives digits 1, first -3, n 1 and e -3, so the
  // plain branch writes .001.
  const int e = first - (n - 1);
  std::string body;
  // Plain notation only when the last digit lies no lower than the seventh decimal and at most
  // seven digits stand before the point.
  if (e >= -7 && e + n <= 7) {
    if (e >= 0) {
      body = digits + std::string(static_cast<std::size_t>(e), '0');
    } else if (first >= 0) {
      body = digits.substr(0, first + 1) + "." + digits.substr(first + 1);
    } else {
      body = "." + std::string(static_cast<std::size_t>(-first - 1), '0') + digits;
    }
  } else {
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", first < 0 ? '-' : '+', first < 0 ? -first : first);
    body = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + tail;
  }
  return std::string(v < 0 ? "-" : " ") + body + " ";
}

TEST(FreeFormat, AgreesWithAnIndependentReadingOfTheRuleOverManyFloats) {
  std::uint32_t state = 2024;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1664525u + 1013904223u;
    // Exponents around the plain/exponent boundaries are the interesting ones.
    const std::uint32_t exponent = 127 - 30 + (state >> 24) % 60;
    // The mask keeps the sign and the 23 mantissa bits and clears the exponent field for the
    // chosen one.
    const std::uint32_t bits = (state & 0x807FFFFFu) | (exponent << 23);
    const float v = std::bit_cast<float>(bits);
    ASSERT_EQ(real(v), reference(v)) << bits;
  }
  // Every exponent, subnormals included.
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (int k = 0; k < 200; ++k) {
      state = state * 1664525u + 1013904223u;
      const std::uint32_t bits = (state & 0x807FFFFFu) | (exponent << 23);
      const float v = std::bit_cast<float>(bits);
      if (v == 0.0f) continue;
      ASSERT_EQ(real(v), reference(v)) << bits;
    }
  }
}

}  // namespace
}  // namespace vorelix::common
