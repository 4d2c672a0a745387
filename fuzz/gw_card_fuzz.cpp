// The card reader of deckconv on a deck of card images (GW and the other
// geometry cards, SY symbols, comments, anything).  Properties: no field reads
// as NaN; after every card the reader accepts, the wires fit the geometry
// deck (at most 50 wires and 75 segments, each with a positive segment count,
// finite ends and a radius within the 4-byte real's range) and every end and
// radius survives the 4-byte real; a deck that converts round-trips: its
// wires written back as comma-separated GW cards read as the same wires.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/mbf_real.h"
#include "deckconv/deck_cards.h"
#include "deckconv/gw_card.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace vorelix;
using namespace vorelix::common;
using namespace vorelix::deckconv;

void check_deck_real(float v, std::string_view deck) {
  const float back = from_mbf(to_mbf(v));
  const bool tiny = std::fabs(v) < FLT_MIN;
  if (back != v && !(tiny && back == 0)) {
    fuzz::property_failed("a deck value does not survive the 4-byte real", deck);
  }
}

void check_wires(const Wires& wires, std::string_view deck) {
  if (wires.size() > 50) fuzz::property_failed("more than 50 wires accepted", deck);
  int segments = 0;
  for (const Wire& w : wires) {
    if (w.segments < 1) fuzz::property_failed("a wire without segments", deck);
    segments += w.segments;
    for (double e : w.ends) {
      if (!(std::fabs(e) <= static_cast<double>(largest_deck_real()))) {
        fuzz::property_failed("an end beyond the deck's range accepted", deck);
      }
      check_deck_real(static_cast<float>(e), deck);
    }
    const auto radius = static_cast<float>(w.radius);
    if (!(radius >= FLT_MIN && radius <= largest_deck_real())) {
      fuzz::property_failed("a radius outside the deck's range accepted", deck);
    }
    check_deck_real(radius, deck);
  }
  if (segments > 75) fuzz::property_failed("more than 75 segments accepted", deck);
}

// The wires as GW cards with every single-precision value written exactly.
std::string as_gw_cards(const Wires& wires) {
  std::string deck;
  for (const Wire& w : wires) {
    char card[400];
    std::snprintf(card, sizeof card, "GW,%d,%d,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g\n", w.tag,
                  w.segments, static_cast<double>(static_cast<float>(w.ends[0])),
                  static_cast<double>(static_cast<float>(w.ends[1])),
                  static_cast<double>(static_cast<float>(w.ends[2])),
                  static_cast<double>(static_cast<float>(w.ends[3])),
                  static_cast<double>(static_cast<float>(w.ends[4])),
                  static_cast<double>(static_cast<float>(w.ends[5])),
                  static_cast<double>(static_cast<float>(w.radius)));
    deck += card;
  }
  return deck;
}

// Reads `deck` line by line; returns false at the first refused card.
bool read_deck(DeckCards& cards, std::string_view deck) {
  std::size_t number = 0;
  while (!deck.empty()) {
    const std::size_t end = deck.find_first_of("\r\n");
    const std::string_view line = deck.substr(0, end);
    deck = end == std::string_view::npos ? std::string_view{} : deck.substr(end + 1);
    if (std::isnan(text_to_number(line))) fuzz::property_failed("a field reads as NaN", line);
    if (cards.read(line, ++number).refusal) return false;
    check_wires(cards.wires(), line);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view deck(reinterpret_cast<const char*>(data), size);
  DeckCards cards;
  if (!read_deck(cards, deck)) return 0;

  const std::string written = as_gw_cards(cards.wires());
  DeckCards again;
  if (!read_deck(again, written)) fuzz::property_failed("the converted wires are refused", deck);
  if (again.wires().size() != cards.wires().size()) {
    fuzz::property_failed("the converted wires do not round-trip", deck);
  }
  for (std::size_t i = 0; i < cards.wires().size(); ++i) {
    const Wire& a = cards.wires()[i];
    const Wire& b = again.wires()[i];
    // What the geometry deck holds: each value rounded once to single.
    auto stored = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    bool same = a.segments == b.segments && stored(a.radius) == b.radius;
    for (std::size_t k = 0; k < 6; ++k) same = same && stored(a.ends[k]) == b.ends[k];
    if (!same) fuzz::property_failed("the converted wires do not round-trip", deck);
  }
  return 0;
}
