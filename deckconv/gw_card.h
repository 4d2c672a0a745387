// The wire card (GW): reading its fields and judging them in the order the
// converter always has, so that a deck refused before is refused with the
// same message and a deck converted before gives the same wires.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "deckconv/card_fields.h"
#include "deckconv/symbols.h"
#include "deckconv/wire_geometry.h"

namespace vorelix::deckconv {

// Segments of all the wires of one deck together.
inline constexpr int kSegmentLimit = 75;
// Wires the analyzer can hold.
inline constexpr int kWireLimit = 50;

// The numeric reading of a plain number: leading blanks (and tabs) skipped,
// an optional sign, digits, an optional decimal point with digits, an
// optional exponent (E or D, either case, an optional sign, digits); reading
// stops at the first character that cannot continue the number, and text
// with no number reads as 0.  The result is the nearest single-precision
// value; it is an infinity when the number is too large for single precision.
float text_to_number(std::string_view text);

// The largest magnitude a 4-byte real of the geometry deck can hold (about
// 1.7E+38, half the single-precision range).
float largest_deck_real();

// "Segment limit exceeded ( 75 )" and "Wire limit exceeded ( 50 )".
std::string segment_limit_message();
std::string wire_limit_message();

// Reads the GW card `card` of line `line_number` into `wire`, given the
// segments and wires of the deck so far.  The fields are tag, segments, x1,
// y1, z1, x2, y2, z2, radius; further fields are ignored.  The card is judged
// from left to right and the first fault is returned as the message to show:
// the segment count (rounded to the nearest whole number, halves away from
// zero) as soon as a field follows it, then the number of fields, then the
// coordinates and the radius.  A field that holds an undefined symbol or a
// bad expression is refused with the card, its line and the reason.
std::optional<std::string> read_gw_card(const CardImage& card, std::size_t line_number,
                                        const Symbols& symbols, int segment_total, int wire_count,
                                        Wire& wire);

}  // namespace vorelix::deckconv
