/*
 * Checks to_mbf and from_mbf, which convert floats to and from four bytes: three bytes of fraction
 * with the sign in the top bit of the third byte, then an exponent byte. The tests cover
 * documented byte patterns both ways, a bit-exact round trip over every normal exponent that fits,
 * the clamping or zeroing of values the format cannot hold, and the reading of the lowest exponent
 * bytes as float subnormals.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/mbf_real.h"

namespace vorelix::common {
namespace {

struct Example {
  float value;
  MbfBytes bytes;
};

// Each pair must convert exactly in both directions.
TEST(MbfReal, ConvertsTheDocumentedExamplesBothWays) {
  const Example examples[] = {
      {1.0f, {0x00, 0x00, 0x00, 0x81}},  {0.5f, {0x00, 0x00, 0x00, 0x80}},
      {-1.0f, {0x00, 0x00, 0x80, 0x81}}, {150.0f, {0x00, 0x00, 0x16, 0x88}},
      {10.0f, {0x00, 0x00, 0x20, 0x84}}, {0.001f, {0x6F, 0x12, 0x03, 0x77}},
  };
  for (const Example& e : examples) {
    EXPECT_EQ(to_mbf(e.value), e.bytes) << e.value;
    EXPECT_EQ(from_mbf(e.bytes), e.value) << e.value;
  }
}

// An exponent byte of zero means zero whatever the other bytes hold, and both float zeros write
// all four bytes as zero.
TEST(MbfReal, ReadsAnyExponentByteZeroAsZero) {
  EXPECT_EQ(from_mbf({0x12, 0x34, 0xD6, 0x00}), 0.0f);
  EXPECT_EQ(to_mbf(0.0f), (MbfBytes{0, 0, 0, 0}));
  EXPECT_EQ(to_mbf(-0.0f), (MbfBytes{0, 0, 0, 0}));
}

TEST(MbfReal, RoundTripsNormalFloats) {
  // Every exponent, a spread of fractions and both signs.
  std::uint32_t state = 7;
  // Biased float exponents 1 to 253; 254 would need exponent byte 256.
  for (std::uint32_t exponent = 1; exponent <= 253; ++exponent) {
    for (int k = 0; k < 400; ++k) {
      state = state * 1664525u + 1013904223u;
      // The mask keeps the random sign and fraction bits, and the loop's exponent is put into bits
      // 23 to 30.
      const std::uint32_t bits = (state & 0x807FFFFFu) | (exponent << 23);
      const float v = std::bit_cast<float>(bits);
      const MbfBytes b = to_mbf(v);
      // The exponent byte is the float's biased exponent plus 2: 1.0f has 127 and is written as
      // 0x81, which is 129.
      ASSERT_EQ(b[3], exponent + 2) << v;
      // value = (-1)^s (0.5 + f / 2^24) 2^(e - 128), computed independently.
      const std::uint32_t f = (static_cast<std::uint32_t>(b[2] & 0x7F) << 16) | (b[1] << 8) | b[0];
      const double decoded =
          std::ldexp(0.5 + f / 16777216.0, b[3] - 128) * ((b[2] & 0x80) ? -1 : 1);
      ASSERT_EQ(decoded, static_cast<double>(v));
      // The round trip must restore the very bits, sign included.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(from_mbf(b)), bits);
    }
  }
}

TEST(MbfReal, MapsValuesItCannotHoldByTheStatedRule) {
  const MbfBytes largest{0xFF, 0xFF, 0x7F, 0xFF};
  const MbfBytes most_negative{0xFF, 0xFF, 0xFF, 0xFF};
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(to_mbf(inf), largest);
  EXPECT_EQ(to_mbf(-inf), most_negative);
  EXPECT_EQ(to_mbf(std::numeric_limits<float>::max()), largest);
  EXPECT_EQ(to_mbf(-std::numeric_limits<float>::max()), most_negative);
  // A value at or above 2^127 would need an exponent byte above 255, so it is clamped to the
  // largest magnitude.
  EXPECT_EQ(to_mbf(2.0e38f), largest);            // above 2^127: beyond the exponent byte
  EXPECT_EQ(from_mbf(to_mbf(1.0e38f)), 1.0e38f);  // below 2^127: still exact
  // NaN, subnormals and tiny negatives all become the four zero bytes.
  EXPECT_EQ(to_mbf(std::numeric_limits<float>::quiet_NaN()), (MbfBytes{0, 0, 0, 0}));
  EXPECT_EQ(to_mbf(std::numeric_limits<float>::denorm_min()), (MbfBytes{0, 0, 0, 0}));
  EXPECT_EQ(to_mbf(-1e-40f), (MbfBytes{0, 0, 0, 0}));
  // The largest value the format holds is just below 2^127.
  EXPECT_EQ(from_mbf(largest), std::ldexp(1.0f - std::ldexp(1.0f, -24), 127));
  EXPECT_EQ(from_mbf(most_negative), -std::ldexp(1.0f - std::ldexp(1.0f, -24), 127));
}

// Exponent byte 2 is float exponent 0, and byte 1 goes lower still, so both can only be read as
// subnormals.
TEST(MbfReal, ReadsTheTwoLowestExponentsAsSubnormals) {
  // Exponent byte 2 with fraction 0: 0.5 * 2^-126 = 2^-127, a subnormal.
  EXPECT_EQ(from_mbf({0, 0, 0, 0x02}), std::ldexp(1.0f, -127));
  EXPECT_EQ(from_mbf({0, 0, 0x80, 0x01}), -std::ldexp(1.0f, -128));
  // 0.5 + 1/2^24 at 2^-127 falls between subnormals and rounds to the nearest.
  const float v = from_mbf({0x01, 0, 0, 0x01});
  EXPECT_EQ(v, std::ldexp(1.0f, -128));
  // Byte 3 gives 0.5 x 2^-125 = 2^-126, the smallest normal float.
  EXPECT_EQ(from_mbf({0, 0, 0, 0x03}), std::numeric_limits<float>::min());
}

}  // namespace
}  // namespace vorelix::common
