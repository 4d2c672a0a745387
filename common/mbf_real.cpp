#include "common/mbf_real.h"

#include <bit>
#include <cmath>

namespace vorelix::common {

// Both formats hold the same 23 fraction bits under a hidden leading one; the
// 4-byte real counts its exponent from a mantissa in [0.5, 1) with bias 128,
// IEEE from [1, 2) with bias 127, so its exponent byte is the IEEE one plus 2.

MbfBytes to_mbf(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t sign = bits >> 31;
  const std::uint32_t exponent = (bits >> 23) & 0xFFu;
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  if (exponent == 0) return {0, 0, 0, 0};                      // zero, subnormal
  if (exponent == 0xFF && fraction != 0) return {0, 0, 0, 0};  // NaN
  if (exponent + 2 > 0xFF) {  // infinity or beyond the largest 4-byte real
    return {0xFF, 0xFF, static_cast<std::uint8_t>(0x7F | (sign << 7)), 0xFF};
  }
  return {static_cast<std::uint8_t>(fraction & 0xFF),
          static_cast<std::uint8_t>((fraction >> 8) & 0xFF),
          static_cast<std::uint8_t>(((fraction >> 16) & 0x7F) | (sign << 7)),
          static_cast<std::uint8_t>(exponent + 2)};
}

float from_mbf(const MbfBytes& bytes) {
  const std::uint32_t exponent = bytes[3];
  if (exponent == 0) return 0.0f;
  const std::uint32_t sign = bytes[2] >> 7;
  const std::uint32_t fraction = (static_cast<std::uint32_t>(bytes[2] & 0x7F) << 16) |
                                 (static_cast<std::uint32_t>(bytes[1]) << 8) | bytes[0];
  if (exponent >= 3) {
    return std::bit_cast<float>((sign << 31) | ((exponent - 2) << 23) | fraction);
  }
  // Below the smallest normal single: computed exactly in double, then
  // rounded to the nearest subnormal.
  const double magnitude = std::ldexp(0.5 + static_cast<double>(fraction) / 16777216.0,
                                      static_cast<int>(exponent) - 128);
  return static_cast<float>(sign != 0 ? -magnitude : magnitude);
}

}  // namespace vorelix::common
