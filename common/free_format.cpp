#include "common/free_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/power_of_ten.h"

namespace vorelix::common {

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


// The 7 significant digits of x > 0, rounded half away from zero on its exact
// value, and the power of ten of the first one.
void seven_digits_exact(double x, int kept[], int& exponent10) {
  const ExactDigits exact = exact_digits(x);
  for (int i = 0; i < 7; ++i) kept[i] = i < exact.count ? exact.digits[i] - '0' : 0;
  exponent10 = exact.exponent10;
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
}

// As seven_digits_exact, but scales in double first: y = x * 10^(6 - p) lies
// in [1e6, 1e7) with an error far below 1e-8, so rounding y is exact unless y
// lies close to a half-way point; only then are the exact digits needed.
void seven_digits(double x, int kept[], int& exponent10) {
  int p = static_cast<int>(std::floor(std::log10(x)));
  double y = 0;
  bool scaled = false;
  for (int attempt = 0; attempt < 3 && !scaled; ++attempt) {
    const int s = 6 - p;
    y = s >= 0 ? x * power_of_ten(s) : x / power_of_ten(-s);
    if (y < 1e6) {
      --p;
    } else if (y >= 1e7) {
      ++p;
    } else {
      scaled = true;
    }
  }
  if (!scaled || std::fabs(y - std::floor(y) - 0.5) < 1e-6) {
    seven_digits_exact(x, kept, exponent10);
    return;
  }
  auto n = static_cast<std::int32_t>(std::floor(y + 0.5));
  if (n >= 10000000) {  // 9999999.7 -> 1000000 one decade up
    n /= 10;
    ++p;
  }
  for (int i = 6; i >= 0; --i) {
    kept[i] = n % 10;
    n /= 10;
  }
  exponent10 = p;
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

  int kept[8];
  int exponent10 = 0;
  seven_digits(std::fabs(static_cast<double>(value)), kept, exponent10);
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

}  // namespace vorelix::common
