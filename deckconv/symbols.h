// The symbols of a deck (SY cards) and the reading of a numeric field, which
// may hold a number, a symbol or an expression of symbols.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mu {
class Parser;
}

namespace vorelix::deckconv {

// A field's value, or the reason it has none.
struct FieldValue {
  double value = 0;
  std::optional<std::string> error;  // "undefined symbol H", "bad expression ..."
};

class Symbols {
 public:
  Symbols();
  ~Symbols();
  Symbols(const Symbols&) = delete;
  Symbols& operator=(const Symbols&) = delete;

  // Reads the text of an SY card after its name: one or more definitions
  // name=expression, separated by commas outside parentheses.  Each is
  // evaluated at once, with the symbols defined before it; a name defined
  // again takes the new value from then on.  Returns the reason of the
  // first definition that fails (the earlier ones of the card are kept).
  std::optional<std::string> define(std::string_view definitions);

  // The value of one field: empty text reads as 0; text that is a plain
  // number (the deck's own number syntax, exponents written with E or D)
  // reads exactly as before, rounded once to single precision; anything else
  // is an expression of numbers, symbols, operators and functions.
  FieldValue read(std::string_view text) const;

 private:
  FieldValue evaluate(const std::string& expression) const;

  std::unique_ptr<mu::Parser> parser_;
};

// True when `text` (blanks around it allowed) is one plain number: an
// optional sign, digits with an optional decimal point, an optional exponent
// (E or D, either case, with digits).
bool is_plain_number(std::string_view text);

}  // namespace vorelix::deckconv
