// The 4-byte real of the geometry deck (Microsoft Binary Format, single):
// bytes b0 b1 b2 b3 in file order; b3 the exponent biased by 128 (0 means the
// value 0), b2 bit 7 the sign, the remaining 23 bits the fraction under a
// hidden leading bit: value = (-1)^s * (0.5 + f / 2^24) * 2^(e - 128).
#pragma once

#include <array>
#include <cstdint>

namespace vorelix::common {

using MbfBytes = std::array<std::uint8_t, 4>;

// IEEE single -> 4-byte real.  Values the format cannot hold are mapped as
// follows: +-0 and subnormals -> 00 00 00 00; NaN -> 00 00 00 00; infinities
// and magnitudes above the format's largest value -> the largest value of the
// same sign (exponent byte FF, fraction all ones).  Every other value is
// converted exactly.
MbfBytes to_mbf(float value);

// 4-byte real -> IEEE single.  Exact for every exponent byte from 3 to 255;
// exponent bytes 1 and 2 give values below the smallest normal single and are
// rounded to the nearest subnormal.
float from_mbf(const MbfBytes& bytes);

}  // namespace vorelix::common
