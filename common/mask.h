// Numbers written through a mask: "#" a digit position, "." the decimal point,
// "^^^^" an exponent field ("E", sign, two digits); every other character of
// the mask is copied unchanged.  A value too wide for its field is written in
// full, preceded by "%".  Rounding is half away from zero on the exact value.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vorelix::common {

// Longest text written for one numeric field, "%" included.
inline constexpr std::size_t kMaskFieldMax = 64;

// Formats `values` through `mask` into out and returns the length written.
// Each numeric field of the mask takes the next value; when the values run
// out the text stops before the next field; when the mask's fields run out
// while values remain, the mask is used again from its start.
// Examples: "###.##" with 0.5 -> "  0.50", with -135 -> "%-135.00";
// "##.###^^^^" with 0.00123456 -> " 1.235E-03";
// "###  ###   ##" with {0, 1, 1} -> "  0    1    1".
// `out` must hold mask.size() + values.size() * kMaskFieldMax characters
// when the mask has a field for every value; a mask used again needs
// values.size() * (mask.size() + kMaskFieldMax) + mask.size().
// Never allocates.
std::size_t format_masked(std::string_view mask, std::span<const float> values, char* out);

}  // namespace vorelix::common
