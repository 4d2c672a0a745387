// Splitting one card image of a NEC input deck into its name and its fields,
// as decks are found: fields separated by blanks, tabs or commas, mixed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorelix::deckconv {

struct CardImage {
  std::string name;                 // the first two characters, upper case
  std::vector<std::string> fields;  // after the name, comment removed
};

// The card's name is its first two characters, lower-case letters read as
// upper case (a line shorter than two characters has a shorter name).  The
// fields are the rest of the line up to a comment (from the first ' or !).
// A run of blanks and tabs separates two fields, and so does a comma with
// blanks or tabs around it; two commas with nothing but blanks between them
// hold an empty field, and so does a comma that ends the card.  A comma
// right after the name (third character) only separates the name.  Blanks,
// tabs and commas inside parentheses belong to the field, so that an
// expression such as max(a, b) stays one field.
CardImage split_card(std::string_view line);

// The name only, for deciding whether the rest of the card is read at all.
std::string card_name(std::string_view line);

}  // namespace vorelix::deckconv
