// Numbers in the free format shared by every program's screen, report and
// text files: a sign position (blank or "-"), the digits, one trailing blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorelix::common {

// Longest text either function writes, without a terminating NUL.
inline constexpr std::size_t kFreeFormatMax = 16;

// Writes a single-precision real rounded to 7 significant digits (half away
// from zero, on the exact binary value), trailing zeros dropped.  With n digits
// kept and e the power of ten of the last one, plain notation is used when
// e >= -7 and e + n <= 7, exponent notation ("1.234568E+07") otherwise.
// Examples: 0.5 -> " .5 ", -1234.5 -> "-1234.5 ", 1e-8 -> " 1E-08 ".
// Never allocates; returns the number of characters written to out
// (at most kFreeFormatMax).  Non-finite values are written as " INF " /
// "-INF " / " NAN " so that nothing undefined reaches a file; the model never
// produces them.
std::size_t format_real(float value, char* out);

// A real already in free format: rows computed on one thread carry their
// numbers as text, and the writer on another thread only copies them.
struct FreeNumber {
  char text[kFreeFormatMax];
  std::uint8_t size = 0;
  std::string_view view() const { return {text, size}; }
};

inline FreeNumber free_number(float value) {
  FreeNumber n;
  n.size = static_cast<std::uint8_t>(format_real(value, n.text));
  return n;
}

// Writes a 16-bit (or wider) integer with all its digits: 5 -> " 5 ",
// -12 -> "-12 ".
std::size_t format_integer(std::int32_t value, char* out);

}  // namespace vorelix::common
