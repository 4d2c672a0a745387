/*
 * Writes numbers in the free format: a sign character (blank or '-'), the value, then one blank,
 * returning the length written. A real is rounded to 7 significant digits and its trailing zeros
 * are dropped. It is written positionally when its last digit lies at 10^-7 or above and the whole
 * number fits in 7 digits, and otherwise in E form with a two-digit exponent, which covers the
 * whole float range.
 */
#include "common/free_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/decimal_round.h"

namespace vorelix::common {

namespace {

// Digits the free format keeps.
constexpr int kSignificantDigits = 7;

}  // namespace

std::size_t format_integer(std::int32_t value, char* out) {
  char buf[kFreeFormatMax];
  const int n = std::snprintf(buf, sizeof buf, "%c%ld ", value < 0 ? '-' : ' ',
                              std::labs(static_cast<long>(value)));
  std::memcpy(out, buf, static_cast<std::size_t>(n));
  return static_cast<std::size_t>(n);
}

std::size_t format_real(float value, char* out) {
  std::size_t n = 0;
  if (std::isnan(value)) {
    std::memcpy(out, " NAN ", 5);
    return 5;
  }
  if (std::isinf(value)) {
    std::memcpy(out, value < 0 ? "-INF " : " INF ", 5);
    return 5;
  }
  // Negative zero is written with a blank sign, like zero.
  out[n++] = std::signbit(value) && value != 0.0f ? '-' : ' ';
  if (value == 0.0f) {
    out[n++] = '0';
    out[n++] = ' ';
    return n;
  }

  const DecimalDigits kept = round_to_significant(std::fabs(value), kSignificantDigits);
  // Power of ten of the first digit.
  const int exponent10 = kept.exp10 + kSignificantDigits - 1;
  int digits = kSignificantDigits;
  while (digits > 1 && kept.digits[digits - 1] == '0') --digits;
  // e: power of ten of the last digit kept.
  const int e = exponent10 - (digits - 1);

  // For 0.00125 the kept digits are 1250000 with exp10 -9, so exponent10 is -3, digits is 3 and e
  // is -5; the test holds, and " .00125 " is written with no leading zero. For 12345678, e is 1
  // with 7 digits, e + digits is 8, and the E form "1.234568E+07" is written.
  if (e >= -7 && e + digits <= 7) {
    const int integer_digits = exponent10 + 1;  // may be <= 0
    if (integer_digits > 0) {
      for (int i = 0; i < integer_digits; ++i) out[n++] = i < digits ? kept.digits[i] : '0';
    }
    if (e < 0) {
      out[n++] = '.';
      for (int pos = -1; pos >= e; --pos) {
        const int index = exponent10 - pos;  // digit index for 10^pos
        out[n++] = index >= 0 && index < digits ? kept.digits[index] : '0';
      }
    }
  } else {
    out[n++] = kept.digits[0];
    if (digits > 1) {
      out[n++] = '.';
      for (int i = 1; i < digits; ++i) out[n++] = kept.digits[i];
    }
    out[n++] = 'E';
    out[n++] = exponent10 < 0 ? '-' : '+';
    const int a = exponent10 < 0 ? -exponent10 : exponent10;
    out[n++] = static_cast<char>('0' + a / 10);
    out[n++] = static_cast<char>('0' + a % 10);
  }
  out[n++] = ' ';
  return n;
}

}  // namespace vorelix::common
