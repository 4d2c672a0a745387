#include "common/mask.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/power_of_ten.h"

namespace vorelix::common {

namespace {

// One numeric field of a mask: digit positions before and after the point,
// whether the point is written, whether an exponent field follows.
struct Field {
  int before = 0;  // '#' before the point (one of them is the sign position)
  int after = 0;   // '#' after the point
  bool point = false;
  bool exponent = false;
  std::size_t length = 0;  // characters of the mask the field spans
};

bool starts_field(std::string_view mask, std::size_t i) {
  return mask[i] == '#' ||
         (mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#');
}

Field parse_field(std::string_view mask, std::size_t i) {
  Field f;
  const std::size_t start = i;
  while (i < mask.size() && mask[i] == '#') { ++f.before; ++i; }
  if (i < mask.size() && mask[i] == '.') {
    f.point = true;
    ++i;
    while (i < mask.size() && mask[i] == '#') { ++f.after; ++i; }
  }
  if (mask.substr(i, 4) == "^^^^") {
    f.exponent = true;
    i += 4;
  }
  f.length = i - start;
  // Longer fields than any report uses are narrowed so that one field's
  // text always fits kMaskFieldMax.
  if (f.after > 20) f.after = 20;
  if (f.exponent && f.before > 21) f.before = 21;
  return f;
}

// A non-negative rounded value: the decimal digits of an integer N (most
// significant first, no leading zeros, "0" for zero) standing for
// N * 10^exp10.
struct Rounded {
  char digits[72];
  int count = 0;
  int exp10 = 0;
};

void set_integer(Rounded& r, std::uint64_t n) {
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
// the exact value, and a float's expansion ends within 150 significant digits.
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
void round_exact(double x, int last, Rounded& r) {
  r.exp10 = last;
  if (x == 0.0) { set_integer(r, 0); return; }
  ExactDigits d;
  exact_digits(x, d);
  const int kept = d.exp10 - last + 1;  // digits at or above position `last`
  if (kept < 0) { set_integer(r, 0); return; }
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
  if (n == 0) { set_integer(r, 0); return; }
  // Drop leading zeros (an all-zero result keeps one).
  int lead = 0;
  while (lead < n - 1 && buf[lead] == '0') ++lead;
  r.count = 0;
  for (int i = lead; i < n; ++i) r.digits[r.count++] = buf[i];
}

// x >= 0 rounded to `decimals` places.  A float times 10^d (d <= 12) is exact
// in double (24 + 28 mantissa bits), so std::round rounds the exact value.
void round_fixed(double x, int decimals, Rounded& r) {
  if (decimals > 12) { round_exact(x, -decimals, r); return; }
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
}

// x > 0 rounded to `sig` significant digits: digits N with 10^(sig-1) <= N <
// 10^sig, and exp10 the power of ten of N's last digit.
void round_significant(double x, int sig, Rounded& r) {
  int p = static_cast<int>(std::floor(std::log10(x)));  // power of the first digit
  const double low = power_of_ten(sig - 1);
  const double high = power_of_ten(sig);
  double y = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = sig - 1 - p;
    y = s >= 0 ? x * power_of_ten(s) : x / power_of_ten(-s);
    if (y < low) { --p; continue; }
    if (y >= high) { ++p; continue; }
    break;
  }
  const int last = p - (sig - 1);
  const double frac = y - std::floor(y);
  // y carries a relative error of a few units in 1e-16; near a half-way
  // point only the exact digits can decide.
  if (std::fabs(frac - 0.5) < 1e-6 || y < low || y >= high || sig > 15) {
    round_exact(x, last, r);
    if (r.count > sig) {  // carry: one digit more, one decade up
      r.count = sig;
      ++r.exp10;
    }
    return;
  }
  std::uint64_t n = static_cast<std::uint64_t>(std::floor(y + 0.5));
  int e = last;
  if (static_cast<double>(n) >= high) {  // 9.9995 -> 10.00: carry into the exponent
    n /= 10;
    ++e;
  }
  set_integer(r, n);
  r.exp10 = e;
}

std::size_t put(char* out, std::size_t n, char c) {
  out[n] = c;
  return n + 1;
}

// Writes one value through one field; returns the length written.
std::size_t format_field(const Field& f, float value, char* out) {
  const bool negative = value < 0.0f;
  const double x = std::fabs(static_cast<double>(value));
  char text[kMaskFieldMax];
  std::size_t n = 0;
  int width = f.before + f.after + (f.point ? 1 : 0) + (f.exponent ? 4 : 0);

  if (!std::isfinite(value)) {
    // Nothing undefined reaches a file: the field overflows with a marker.
    const char* s = std::isnan(value) ? "NAN" : "INF";
    if (negative) n = put(text, n, '-');
    for (; *s; ++s) n = put(text, n, *s);
    width = 0;
  } else if (!f.exponent) {
    Rounded r;
    round_fixed(x, f.after, r);
    // r.digits stand for N * 10^-after: split into integer and fraction.
    const int int_digits = r.count - f.after;
    if (negative) n = put(text, n, '-');
    if (int_digits > 0) {
      for (int i = 0; i < int_digits; ++i) n = put(text, n, r.digits[i]);
    } else if (f.before > 0) {
      n = put(text, n, '0');
    }
    if (f.point) n = put(text, n, '.');
    for (int k = f.after; k >= 1; --k) {
      const int index = r.count - k;  // digit standing for 10^-k
      n = put(text, n, index >= 0 ? r.digits[index] : '0');
    }
  } else {
    // One '#' before the point is the sign position.
    const int int_digits = f.before > 0 ? f.before - 1 : 0;
    int sig = int_digits + f.after;
    if (sig < 1) sig = 1;
    Rounded r;
    int exponent = 0;
    if (x == 0.0) {
      r.count = sig;
      for (int i = 0; i < sig; ++i) r.digits[i] = '0';
    } else {
      round_significant(x, sig, r);
      // N * 10^exp10 with int_digits before the point.
      exponent = r.exp10 + f.after;
    }
    n = put(text, n, negative ? '-' : ' ');
    if (f.before == 0 && !negative) n = 0;  // no room reserved for a sign
    for (int i = 0; i < int_digits; ++i) n = put(text, n, r.digits[i]);
    if (f.point) n = put(text, n, '.');
    for (int i = int_digits; i < sig && i < int_digits + f.after; ++i) {
      n = put(text, n, r.digits[i]);
    }
    n = put(text, n, 'E');
    n = put(text, n, exponent < 0 ? '-' : '+');
    const int a = exponent < 0 ? -exponent : exponent;
    if (a >= 100) n = put(text, n, static_cast<char>('0' + a / 100));
    n = put(text, n, static_cast<char>('0' + a / 10 % 10));
    n = put(text, n, static_cast<char>('0' + a % 10));
  }

  std::size_t written = 0;
  if (n > static_cast<std::size_t>(width)) {
    out[written++] = '%';
  } else {
    for (std::size_t k = n; k < static_cast<std::size_t>(width); ++k) out[written++] = ' ';
  }
  std::memcpy(out + written, text, n);
  return written + n;
}

}  // namespace

std::size_t format_masked(std::string_view mask, std::span<const float> values, char* out) {
  std::size_t n = 0;
  std::size_t next = 0;  // next value
  bool any_field = false;
  for (;;) {
    std::size_t i = 0;
    while (i < mask.size()) {
      if (!starts_field(mask, i)) {
        out[n++] = mask[i++];
        continue;
      }
      any_field = true;
      if (next >= values.size()) return n;
      const Field f = parse_field(mask, i);
      n += format_field(f, values[next++], out + n);
      i += f.length;
    }
    if (!any_field || next >= values.size()) return n;
  }
}

}  // namespace vorelix::common
