#include "deckconv/gw_card.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/free_format.h"
#include "common/mbf_real.h"

namespace vorelix::deckconv {
using namespace common;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string limit_message(const char* what, int limit) {
  char text[kFreeFormatMax];
  const std::size_t n = format_integer(static_cast<std::int16_t>(limit), text);
  return std::string(what) + " limit exceeded (" + std::string(text, n) + ")";
}

}  // namespace

float text_to_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  // The accepted prefix is copied in the C locale's spelling (exponent
  // letter E) and handed to strtof, which rounds correctly to single.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) {
    number += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && is_digit(text[i])) {
      number += text[i++];
      ++digits;
    }
  }
  if (digits == 0) return 0.0f;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "E";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    std::size_t exponent_digits = 0;
    while (j < text.size() && is_digit(text[j])) {
      exponent += text[j++];
      ++exponent_digits;
    }
    // An exponent letter without digits cannot continue the number.
    if (exponent_digits > 0) number += exponent;
  }
  return std::strtof(number.c_str(), nullptr);
}

float largest_deck_real() { return from_mbf({0xFF, 0xFF, 0x7F, 0xFF}); }

std::string segment_limit_message() { return limit_message("Segment", kSegmentLimit); }
std::string wire_limit_message() { return limit_message("Wire", kWireLimit); }

std::optional<std::string> read_gw_card(const CardImage& card, std::size_t line_number,
                                        const Symbols& symbols, int segment_total, int wire_count,
                                        Wire& wire) {
  const auto& fields = card.fields;
  std::optional<std::string> fault;
  // Each field as a single-precision value; a field that cannot be read is
  // refused with the card and its line.
  auto value = [&](std::size_t k) {
    const FieldValue v = symbols.read(fields[k]);
    if (v.error) fault = "GW card, line " + std::to_string(line_number) + ": " + *v.error + ".";
    return static_cast<float>(v.value);
  };

  // The segment count is judged as soon as a field follows it.
  if (fields.size() >= 3) {
    const float count = value(1);
    if (fault) return fault;
    if (!std::isfinite(count)) return "Number too large in this GW card.";
    // Nearest whole number, half away from zero.
    const float segments = std::round(count);
    if (segments < 1.0f) return "Number of segments must be positive number.";
    if (static_cast<float>(segment_total) + segments > static_cast<float>(kSegmentLimit)) {
      return segment_limit_message();
    }
    if (wire_count == kWireLimit) return wire_limit_message();
    wire.segments = static_cast<int>(segments);
  }
  if (fields.size() < 9) return "Not enough fields in this GW card.";

  float ends[6];
  for (std::size_t k = 0; k < 6; ++k) {
    ends[k] = value(k + 2);
    if (fault) return fault;
    if (!std::isfinite(ends[k])) return "Number too large in this GW card.";
  }
  const float radius = value(8);
  if (fault) return fault;
  if (!std::isfinite(radius)) return "Number too large in this GW card.";
  for (float end : ends) {
    if (std::fabs(end) > largest_deck_real()) return "Number too large in this GW card.";
  }
  if (radius > largest_deck_real()) return "Number too large in this GW card.";
  // A radius below the smallest normal single cannot be stored in the deck
  // (it would read back as 0), so it counts as not positive.
  if (!(radius >= FLT_MIN)) return "Wire radius must be positive number.";

  // The tag only selects wires for later GM cards.
  const FieldValue tag = symbols.read(fields[0]);
  if (tag.error) return "GW card, line " + std::to_string(line_number) + ": " + *tag.error + ".";
  if (!(std::fabs(tag.value) < 1e9)) {
    return "GW card, line " + std::to_string(line_number) + ": the tag is too large.";
  }
  wire.tag = static_cast<int>(std::lround(tag.value));
  for (std::size_t k = 0; k < 6; ++k) wire.ends[k] = static_cast<double>(ends[k]);
  wire.radius = static_cast<double>(radius);
  return std::nullopt;
}

}  // namespace vorelix::deckconv
