/*
 * Reads a deck's numeric fields and its SY definitions with one muParser instance that holds every
 * symbol as a parser constant. read sends plain numbers straight to text_to_number, so they keep
 * their single-precision value, and hands anything else to evaluate, which turns the library's
 * exceptions into card messages. define splits an SY card at commas outside parentheses, reads
 * each value with read and defines it at once, so each later definition and every later field sees
 * it.
 */
#include "deckconv/symbols.h"

#include <muParser.h>

#include <cmath>

#include "deckconv/gw_card.h"

namespace vorelix::deckconv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The expression library's message without its closing period: the card's
// line adds its own.
std::string library_reason(const mu::Parser::exception_type& e) {
  std::string reason = e.GetMsg();
  while (!reason.empty() && reason.back() == '.') reason.pop_back();
  return reason;
}

// A letter followed by letters, digits or underscores: "H2_a" is a name, "2H" and "_a" are not.
bool is_name(std::string_view name) {
  if (name.empty() || !is_letter(name.front())) return false;
  for (char c : name) {
    if (!is_letter(c) && !is_digit(c) && c != '_') return false;
  }
  return true;
}

}  // namespace

// The whole trimmed text must be used up: "1.5D3", "5." and ".5" are plain, while "1E" (an
// exponent letter without digits), "." and "2*H" are not and go to the parser.
bool is_plain_number(std::string_view text) {
  text = trim(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

Symbols::Symbols() : parser_(std::make_unique<mu::Parser>()) {
  // Decks write pi without muParser's underscore.
  parser_->DefineConst("pi", 3.14159265358979323846);
}

Symbols::~Symbols() = default;

FieldValue Symbols::evaluate(const std::string& expression) const {
  FieldValue result;
  try {
    parser_->SetExpr(expression);
    int count = 0;
    const double* values = parser_->Eval(count);
    // Comma-separated expressions give muParser several results, so "1,2" yields a count of 2 and
    // is refused rather than read as 1.
    if (count != 1) {
      result.error = "bad expression " + expression;
      return result;
    }
    result.value = values[0];
  } catch (const mu::Parser::exception_type& e) {
    const std::string token = e.GetToken();
    // An unassignable token that has the form of a name is an identifier muParser does not know,
    // reported as "undefined symbol H"; other failures keep the library's reason.
    if (e.GetCode() == mu::ecUNASSIGNABLE_TOKEN && is_name(token)) {
      result.error = "undefined symbol " + token;
    } else {
      result.error = "bad expression " + expression + " (" + library_reason(e) + ")";
    }
  }
  return result;
}

FieldValue Symbols::read(std::string_view text) const {
  const std::string_view trimmed = trim(text);
  if (trimmed.empty()) return {};
  // The deck's plain numbers keep their single-precision reading (text to
  // float directly, not through double) so that decks read as before.
  if (is_plain_number(trimmed)) return {static_cast<double>(text_to_number(trimmed)), std::nullopt};
  return evaluate(std::string(trimmed));
}

std::optional<std::string> Symbols::define(std::string_view definitions) {
  // Definitions are separated by commas outside parentheses.
  std::size_t start = 0;
  int depth = 0;
  // Running up to i == size closes the last definition without a trailing comma; "A=1, B=f(A,2)"
  // splits into "A=1" and "B=f(A,2)", since the comma inside the parentheses raises depth, and a
  // stray ")" at depth 0 is ignored.
  for (std::size_t i = 0; i <= definitions.size(); ++i) {
    const bool end = i == definitions.size();
    if (!end) {
      if (definitions[i] == '(') ++depth;
      if (definitions[i] == ')' && depth > 0) --depth;
      if (definitions[i] != ',' || depth > 0) continue;
    }
    const std::string_view one = trim(definitions.substr(start, i - start));
    start = i + 1;
    if (one.empty()) continue;  // a comma too many
    const std::size_t equals = one.find('=');
    if (equals == std::string_view::npos) return "no = in the definition " + std::string(one);
    const std::string name(trim(one.substr(0, equals)));
    if (!is_name(name)) return "bad symbol name " + name;
    if (name == "pi" || parser_->GetFunDef().count(name) != 0) {
      return name + " is the name of a constant or function";
    }
    // The value goes through read, so "A=0.1" stores 0.1 rounded to single precision, the same as
    // the field 0.1 would read.
    const FieldValue value = read(one.substr(equals + 1));
    if (value.error) return *value.error;
    // Division by zero, as in "A=1/0", gives an infinity that is refused here.
    if (!std::isfinite(value.value)) return "the value of " + name + " is not finite";
    try {
      parser_->DefineConst(name, value.value);
    } catch (const mu::Parser::exception_type& e) {
      // muParser refuses names it cannot hold (longer than its identifiers).
      return "bad symbol name " + name + " (" + library_reason(e) + ")";
    }
  }
  return std::nullopt;
}

}  // namespace vorelix::deckconv
