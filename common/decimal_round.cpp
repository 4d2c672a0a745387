#include "common/decimal_round.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorelix::common {

namespace {

// 10^k in double precision: exact from the table for 0 <= k <= 22 (every such
// power is a double), from std::pow elsewhere.
double power_of_ten(int k) {
  static constexpr double kTable[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (k >= 0 && k <= 22) return kTable[k];
  return std::pow(10.0, k);
}

void set_integer(DecimalDigits& r, std::uint64_t n) {
  char rev[24];
  int k = 0;
  do {
    rev[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  r.count = 0;
  while (k > 0) r.digits[r.count++] = rev[--k];
}

// Exact decimal expansion of a double holding a float magnitude: glibc prints
// the exact value, and a float's expansion ends within 150 significant digits,
// so "%.160e" holds the whole value.
struct ExactDigits {
  char digits[170];
  int count = 0;
  int exp10 = 0;  // power of ten of digits[0]
};

void exact_digits(double magnitude, ExactDigits& d) {
  char text[200];
  std::snprintf(text, sizeof text, "%.160e", magnitude);
  const char* p = text;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
  }
  d.exp10 = std::atoi(p + 1);
}

// Rounds x >= 0 half away from zero at the decimal position `last` (the
// power of ten of the last digit kept), from its exact digits.
void round_exact(double x, int last, DecimalDigits& r) {
  r.exp10 = last;
  if (x == 0.0) {
    set_integer(r, 0);
    return;
  }
  ExactDigits d;
  exact_digits(x, d);
  const int kept = d.exp10 - last + 1;  // digits at or above position `last`
  if (kept < 0) {
    set_integer(r, 0);
    return;
  }
  int n = 0;
  char buf[72];
  for (int i = 0; i < kept; ++i) buf[n++] = i < d.count ? d.digits[i] : '0';
  const bool up = kept < d.count && d.digits[kept] >= '5';
  if (up) {
    int i = n - 1;
    while (i >= 0 && buf[i] == '9') buf[i--] = '0';
    if (i >= 0) {
      ++buf[i];
    } else {
      std::memmove(buf + 1, buf, static_cast<std::size_t>(n));
      buf[0] = '1';
      ++n;
    }
  }
  if (n == 0) {
    set_integer(r, 0);
    return;
  }
  // Drop leading zeros (an all-zero result keeps one).
  int lead = 0;
  while (lead < n - 1 && buf[lead] == '0') ++lead;
  r.count = 0;
  for (int i = lead; i < n; ++i) r.digits[r.count++] = buf[i];
}

}  // namespace

// A float times 10^d (d <= 12) is exact in double (24 + 28 mantissa bits), so
// std::round rounds the exact value; more places take the exact digits.
DecimalDigits round_to_decimals(float magnitude, int decimals) {
  const double x = static_cast<double>(magnitude);
  DecimalDigits r;
  if (decimals > 12) {
    round_exact(x, -decimals, r);
    return r;
  }
  const double n = std::round(x * std::pow(10.0, decimals));
  r.exp10 = -decimals;
  if (n < 1e18) {
    set_integer(r, static_cast<std::uint64_t>(n));
  } else {
    char text[80];
    const int len = std::snprintf(text, sizeof text, "%.0f", n);  // exact integer digits
    r.count = 0;
    for (int i = 0; i < len && r.count < static_cast<int>(sizeof r.digits); ++i) {
      r.digits[r.count++] = text[i];
    }
  }
  return r;
}

// Scales in double first: y = x * 10^(count - 1 - p) lies in [10^(count-1),
// 10^count) with a relative error of a few units in 1e-16, so rounding y is
// exact unless y lies close to a half-way point or has more digits than a
// double holds; only then are the exact digits needed.
DecimalDigits round_to_significant(float magnitude, int count) {
  const double x = static_cast<double>(magnitude);
  int p = static_cast<int>(std::floor(std::log10(x)));  // power of the first digit
  const double low = power_of_ten(count - 1);
  const double high = power_of_ten(count);
  double y = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = count - 1 - p;
    y = s >= 0 ? x * power_of_ten(s) : x / power_of_ten(-s);
    if (y < low) {
      --p;
      continue;
    }
    if (y >= high) {
      ++p;
      continue;
    }
    break;
  }
  const int last = p - (count - 1);
  const double frac = y - std::floor(y);
  DecimalDigits r;
  if (std::fabs(frac - 0.5) < 1e-6 || y < low || y >= high || count > 15) {
    round_exact(x, last, r);
    if (r.count > count) {  // carry: one digit more, one decade up
      r.count = count;
      ++r.exp10;
    }
    return r;
  }
  std::uint64_t n = static_cast<std::uint64_t>(std::floor(y + 0.5));
  int e = last;
  if (static_cast<double>(n) >= high) {  // 9.9995 -> 10.00: carry into the exponent
    n /= 10;
    ++e;
  }
  // low <= n < high: exactly `count` digits, written from the last.
  for (int i = count - 1; i >= 0; --i) {
    r.digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  r.count = count;
  r.exp10 = e;
  return r;
}

}  // namespace vorelix::common
