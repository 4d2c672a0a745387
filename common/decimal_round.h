// Rounding of a single-precision magnitude to decimal digits, half away from
// zero on its exact binary value: the one rounding behind the free format and
// the masks.
#pragma once

namespace vorelix::common {

// Widest roundings the functions below are made for (the masks narrow their
// fields to these).
inline constexpr int kMaxDecimals = 20;
inline constexpr int kMaxSignificantDigits = 40;

// A rounded value: the decimal digits of an integer N (most significant first,
// no leading zeros, "0" for zero) standing for N * 10^exp10.
struct DecimalDigits {
  char digits[72];
  int count = 0;
  int exp10 = 0;
};

// magnitude >= 0 rounded to `decimals` places (0 <= decimals <= kMaxDecimals);
// exp10 is -decimals.  Values of 1e18 and more after scaling keep all their
// integer digits.
DecimalDigits round_to_decimals(float magnitude, int decimals);

// magnitude > 0 rounded to `count` significant digits (1 <= count <=
// kMaxSignificantDigits): count digits, the first not 0, exp10 the power of
// ten of the last.  A carry into a new digit (9.9995 to four digits) gives
// 1000 one decade up.
DecimalDigits round_to_significant(float magnitude, int count);

}  // namespace vorelix::common
