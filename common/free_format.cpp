#include "common/free_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorelix {

namespace {

// Exact decimal digits of a float: every float is a dyadic rational whose
// decimal expansion ends within 150 significant digits, and glibc's printf
// prints the exact expansion, so "%.160e" holds the whole value.
struct ExactDigits {
  char digits[170];  // significant digits, no point
  int count;
  int exponent10;    // power of ten of digits[0]
};

ExactDigits exact_digits(double magnitude) {
  char text[200];
  std::snprintf(text, sizeof text, "%.160e", magnitude);
  ExactDigits d{};
  d.count = 0;
  const char* p = text;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
  }
  d.exponent10 = std::atoi(p + 1);
  return d;
}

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
  if (std::isnan(value)) { std::memcpy(out, " NAN ", 5); return 5; }
  if (std::isinf(value)) {
    std::memcpy(out, value < 0 ? "-INF " : " INF ", 5);
    return 5;
  }
  out[n++] = std::signbit(value) && value != 0.0f ? '-' : ' ';
  if (value == 0.0f) {
    out[n++] = '0';
    out[n++] = ' ';
    return n;
  }

  const ExactDigits exact = exact_digits(std::fabs(static_cast<double>(value)));
  // Keep 7 significant digits, rounding half away from zero on the exact value.
  int kept[8];
  for (int i = 0; i < 7; ++i) kept[i] = i < exact.count ? exact.digits[i] - '0' : 0;
  int exponent10 = exact.exponent10;
  if (exact.count > 7 && exact.digits[7] >= '5') {
    int i = 6;
    while (i >= 0 && kept[i] == 9) kept[i--] = 0;
    if (i >= 0) {
      ++kept[i];
    } else {  // 9999999.5 -> 1000000 one decade up
      kept[0] = 1;
      ++exponent10;
    }
  }
  int digits = 7;
  while (digits > 1 && kept[digits - 1] == 0) --digits;
  // e: power of ten of the last digit kept.
  const int e = exponent10 - (digits - 1);

  if (e >= -7 && e + digits <= 7) {
    const int integer_digits = exponent10 + 1;  // may be <= 0
    if (integer_digits > 0) {
      for (int i = 0; i < integer_digits; ++i) out[n++] = static_cast<char>('0' + (i < digits ? kept[i] : 0));
    }
    if (e < 0) {
      out[n++] = '.';
      for (int pos = -1; pos >= e; --pos) {
        const int index = exponent10 - pos;  // digit index for 10^pos
        out[n++] = static_cast<char>('0' + (index >= 0 && index < digits ? kept[index] : 0));
      }
    }
  } else {
    out[n++] = static_cast<char>('0' + kept[0]);
    if (digits > 1) {
      out[n++] = '.';
      for (int i = 1; i < digits; ++i) out[n++] = static_cast<char>('0' + kept[i]);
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

}  // namespace vorelix
