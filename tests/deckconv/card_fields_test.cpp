#include "deckconv/card_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorelix::deckconv {
namespace {

struct SplitCase {
  const char* line;
  const char* name;
  std::vector<std::string> fields;
};

TEST(CardFields, SplitsAtBlanksTabsAndCommasAsDecksAreWritten) {
  const SplitCase cases[] = {
      {"GW 1 10 0 0 -5", "GW", {"1", "10", "0", "0", "-5"}},
      {"GW\t1\t\t10 ,  0,0", "GW", {"1", "10", "0", "0"}},
      {"GW,1,10", "GW", {"1", "10"}},
      {"GW1,10", "GW", {"1", "10"}},
      // Two commas hold an empty field; so does a comma ending the card.
      {"GW,1,,3", "GW", {"1", "", "3"}},
      {"GW,1, ,3", "GW", {"1", "", "3"}},
      {"GW,,10", "GW", {"", "10"}},
      {"GW ,1", "GW", {"", "1"}},
      {"GW,1,2,", "GW", {"1", "2", ""}},
      {"GW 1 2 ,", "GW", {"1", "2", ""}},
      {"GW 1 2   ", "GW", {"1", "2"}},
      // Comments end the card; lower-case names read as upper case.
      {"gw 1 2 ' three 4", "GW", {"1", "2"}},
      {"Gm 1 2! three", "GM", {"1", "2"}},
      // Parentheses keep an expression whole.
      {"GW 1 max(a, b) (c + d)*2 e", "GW", {"1", "max(a, b)", "(c + d)*2", "e"}},
      {"G", "G", {}},
      {"", "", {}},
  };
  for (const SplitCase& c : cases) {
    const CardImage card = split_card(c.line);
    EXPECT_EQ(card.name, c.name) << c.line;
    EXPECT_EQ(card.fields, c.fields) << c.line;
  }
}

}  // namespace
}  // namespace vorelix::deckconv
