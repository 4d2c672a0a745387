#include "common/mask.h"

#include <cmath>
#include <cstring>

#include "common/decimal_round.h"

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
  return mask[i] == '#' || (mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#');
}

Field parse_field(std::string_view mask, std::size_t i) {
  Field f;
  const std::size_t start = i;
  while (i < mask.size() && mask[i] == '#') {
    ++f.before;
    ++i;
  }
  if (i < mask.size() && mask[i] == '.') {
    f.point = true;
    ++i;
    while (i < mask.size() && mask[i] == '#') {
      ++f.after;
      ++i;
    }
  }
  if (mask.substr(i, 4) == "^^^^") {
    f.exponent = true;
    i += 4;
  }
  f.length = i - start;
  // Longer fields than any report uses are narrowed to what the rounding
  // handles, so that one field's text always fits kMaskFieldMax.  One '#'
  // before the point of an exponent field is the sign position.
  if (f.after > kMaxDecimals) f.after = kMaxDecimals;
  if (f.exponent && f.before > kMaxSignificantDigits - kMaxDecimals + 1) {
    f.before = kMaxSignificantDigits - kMaxDecimals + 1;
  }
  return f;
}

std::size_t put(char* out, std::size_t n, char c) {
  out[n] = c;
  return n + 1;
}

// Writes one value through one field; returns the length written.
std::size_t format_field(const Field& f, float value, char* out) {
  const bool negative = value < 0.0f;
  const float magnitude = std::fabs(value);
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
    const DecimalDigits r = round_to_decimals(magnitude, f.after);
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
    DecimalDigits r;
    int exponent = 0;
    if (magnitude == 0.0f) {
      r.count = sig;
      for (int i = 0; i < sig; ++i) r.digits[i] = '0';
    } else {
      r = round_to_significant(magnitude, sig);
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
