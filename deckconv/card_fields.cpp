#include "deckconv/card_fields.h"

namespace vorelix::deckconv {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string card_name(std::string_view line) {
  std::string name;
  for (std::size_t k = 0; k < 2 && k < line.size(); ++k) name += upper(line[k]);
  return name;
}

CardImage split_card(std::string_view line) {
  CardImage card;
  card.name = card_name(line);
  std::string_view rest = line.size() > 2 ? line.substr(2) : std::string_view{};
  const std::size_t comment = rest.find_first_of("'!");
  if (comment != std::string_view::npos) rest = rest.substr(0, comment);
  if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);

  std::string field;
  bool in_field = false;        // characters of a field have been met
  bool ended_by_blank = false;  // the last field ended at a blank, and no
                                // comma has followed it yet
  bool last_was_comma = false;  // the last character other than a blank
  int depth = 0;                // parentheses open in the current field
  for (char c : rest) {
    if (depth > 0 || (c != ',' && !is_blank(c))) {
      if (c == '(') ++depth;
      if (c == ')' && depth > 0) --depth;
      field += c;
      in_field = true;
      ended_by_blank = false;
      last_was_comma = false;
      continue;
    }
    if (c == ',') {
      // A comma after a field's last blank joins that separator.
      if (in_field || !ended_by_blank) card.fields.push_back(field);
      field.clear();
      in_field = false;
      ended_by_blank = false;
      last_was_comma = true;
    } else if (in_field) {
      card.fields.push_back(field);
      field.clear();
      in_field = false;
      ended_by_blank = true;
    }
  }
  if (in_field || last_was_comma) card.fields.push_back(field);
  return card;
}

}  // namespace vorelix::deckconv
