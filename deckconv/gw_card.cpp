#include "deckconv/gw_card.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace vorelix::deckconv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_gw_card(std::string_view line) { return line.substr(0, 2) == "GW"; }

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

GwCardStatus parse_gw_card(std::string_view line, GwCard& card) {
  card.segments_read = false;
  // Positions below are 0-based: the third character is line[2].
  const std::size_t tag_search = (line.size() > 2 && line[2] == ',') ? 3 : 2;
  std::size_t last_comma = line.find(',', tag_search);
  if (last_comma == std::string_view::npos) return GwCardStatus::not_enough_fields;

  // Segments, then x1, y1, z1, x2, y2, z2: each field ends at the next comma.
  for (int k = 0; k < 7; ++k) {
    const std::size_t start = last_comma + 1;
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) return GwCardStatus::not_enough_fields;
    const float value = text_to_number(line.substr(start, comma - start));
    last_comma = comma;
    if (k == 0) {
      card.segments = value;
      card.segments_read = true;
    } else {
      card.ends[static_cast<std::size_t>(k - 1)] = value;
    }
    if (!std::isfinite(value)) return GwCardStatus::number_too_large;
  }
  card.radius = text_to_number(line.substr(last_comma + 1));
  if (!std::isfinite(card.radius)) return GwCardStatus::number_too_large;
  return GwCardStatus::ok;
}

}  // namespace vorelix::deckconv
