// Card dispatch: the cards of a NEC deck, one line at a time, turned into the
// wires of the geometry deck.  What is shown on the screen is returned, not
// printed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deckconv/symbols.h"
#include "deckconv/wire_geometry.h"

namespace vorelix::deckconv {

struct CardResult {
  bool echo = false;                   // show the card as read
  std::vector<std::string> notes;      // lines to show after it
  std::optional<std::string> refusal;  // the run ends with this message
};

class DeckCards {
 public:
  // Reads the card on line `line_number` (counted from 1).
  CardResult read(std::string_view line, std::size_t line_number);

  const Wires& wires() const { return wires_; }
  // The kinds of card skipped because they carry no geometry, in the order
  // first met (comments not included).
  const std::vector<std::string>& skipped_kinds() const { return skipped_; }

 private:
  CardResult geometry_card(const std::string& name, const std::vector<std::string>& fields,
                           std::size_t line_number);

  Symbols symbols_;
  Wires wires_;
  std::vector<std::string> skipped_;
};

// The line shown after a complete conversion when cards were skipped, or
// nothing.
std::optional<std::string> skipped_cards_line(const std::vector<std::string>& kinds);

}  // namespace vorelix::deckconv
