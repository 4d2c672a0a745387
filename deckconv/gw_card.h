// One card image of a NEC input deck: recognising a wire (GW) card and reading
// its fields.  Only the card's text is looked at here; the limits that depend
// on the whole deck (segment total, wire count) and the sign checks are the
// converter's.
#pragma once

#include <array>
#include <string_view>

namespace vorelix::deckconv {

// True when the card's first two characters are "GW" (upper case only).
bool is_gw_card(std::string_view line);

// The numeric reading of a card field: leading blanks (and tabs) skipped, an
// optional sign, digits, an optional decimal point with digits, an optional
// exponent (E or D, either case, an optional sign, digits); reading stops at
// the first character that cannot continue the number, and a field with no
// number reads as 0.  The result is the nearest single-precision value; it is
// an infinity when the number is too large for single precision.
float text_to_number(std::string_view text);

struct GwCard {
  bool segments_read = false;   // the segment field was found (see below)
  float segments = 0;           // as written, not yet rounded
  std::array<float, 6> ends{};  // x1, y1, z1, x2, y2, z2 in metres
  float radius = 0;             // metres
};

enum class GwCardStatus {
  ok,
  not_enough_fields,  // fewer than nine comma-separated fields
  number_too_large,   // a field is beyond the single-precision range
};

// Reads a GW card.  The tag field ends at the first comma found from the
// fourth character when the third is a comma, else from the third; the tag's
// value is not used.  Segments and the six coordinates are the fields between
// the following commas; the radius is the number at the start of the text
// after the eighth comma, so anything after it, further fields included, is
// ignored.  The fields are read from left to right and reading stops at the
// first fault, so the status names the first faulty field.  `card` is
// complete only when the status is ok; the segment count alone is already
// set (segments_read) whenever its field was found, as the converter judges
// the count before it looks at the fields after it.
GwCardStatus parse_gw_card(std::string_view line, GwCard& card);

}  // namespace vorelix::deckconv
