/*
 * Tests the GW-card reader at two levels. text_to_number turns the number at the start of a text
 * into a single, giving 0 when no number leads and infinity past single range. read_gw_card takes
 * a split card image and either fills a Wire (segment count, six end coordinates and radius) or
 * returns the first refusal message. The tables check accepted layouts and values, and for bad
 * cards the message chosen when a card breaks more than one rule.
 */
#include "deckconv/gw_card.h"

#include "deckconv/card_fields.h"
#include "deckconv/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace vorelix::deckconv {
namespace {

struct NumberCase {
  const char* text;
  float value;
};

// Expected values are the nearest singles of the decimal numbers, written
// as float literals so that the compiler, not the code under test, rounds them.
TEST(GwCard, TextToNumberReadsTheLongestNumberAtTheStart) {
  // 16777217 is 2^24 + 1, which a single cannot hold, so it reads as 16777216. "1E" and "1E+" read
  // as 1 because an exponent without digits is not taken. Texts with no leading digit give 0.
  const NumberCase cases[] = {
      {"10", 10.0f},
      {"  10", 10.0f},
      {"\t7", 7.0f},
      {"+1.5", 1.5f},
      {"-.5", -0.5f},
      {"0.001", 0.001f},
      {"1E1", 10.0f},
      {"1e1", 10.0f},
      {"1D1", 10.0f},
      {"1d1", 10.0f},
      {"1.5E-3", 1.5e-3f},
      {"2.5d+2", 250.0f},
      {"12abc", 12.0f},
      {"1 2", 1.0f},
      {"1E", 1.0f},
      {"1E+", 1.0f},
      {"3.", 3.0f},
      {"0.1", 0.1f},
      {"16777217", 16777216.0f},
      {"", 0.0f},
      {"   ", 0.0f},
      {"abc", 0.0f},
      {".", 0.0f},
      {"-", 0.0f},
      {"E5", 0.0f},
  };
  // The text is printed between bars so that leading blanks and empty texts show up in a failure
  // message.
  for (const NumberCase& c : cases) {
    EXPECT_EQ(text_to_number(c.text), c.value) << "text |" << c.text << "|";
  }
}

TEST(GwCard, TextToNumberGivesInfinityBeyondSinglePrecision) {
  EXPECT_TRUE(std::isinf(text_to_number("1E39")));
  EXPECT_TRUE(std::isinf(text_to_number("-4d40")));
  // 3.4E38 lies just under the largest single, so it stays finite, while 1E39 is past it.
  EXPECT_EQ(text_to_number("3.4E38"), 3.4e38f);
}

struct CardCase {
  const char* line;
  int segments;
  float ends[6];
  float radius;
};

// Reads `line` as a GW card of an empty deck.
std::optional<std::string> read(const std::string& line, Wire& wire) {
  // A fresh symbol table for each call, so no definitions carry over from one case to the next.
  const Symbols symbols;
  return read_gw_card(split_card(line), 1, symbols, 0, 0, wire);
}

TEST(GwCard, ReadsSegmentsEndsAndRadiusOfWellFormedCards) {
  const CardCase cases[] = {
      // Cards written with commas, as the converter has always read them.
      {"GW,1,10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW 1,10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW1,10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW,,10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW,12,7,1,2,3,4,5,6,.5", 7, {1, 2, 3, 4, 5, 6}, 0.5f},
      {"GW, 1, 7, -1.5, 2E1, 3d0, 4, 5, 6, 1e-3", 7, {-1.5f, 20, 3, 4, 5, 6}, 0.001f},
      // Anything after the radius is ignored, further fields included.
      {"GW,1,10,0,0,0,0,0,10,0.001,7,junk", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW,1,10,0,0,0,0,0,10,0.001 m", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      // An empty field between two commas reads as 0.
      {"GW,1,10,,1,2,3,4,10,.5", 10, {0, 1, 2, 3, 4, 10}, 0.5f},
      {"GW,1,9.5,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      // Blank-separated and mixed fields, comments.
      {"GW 1 10 0 0 0 0 0 10 0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW 1,10 0 0 0 0 0 10 0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW,1 10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"gw\t1\t3\t1\t2\t3\t4\t5\t6\t.25 ' comment", 3, {1, 2, 3, 4, 5, 6}, 0.25f},
      {"GW 1 3 (1+1)/2 2*1 3 4 5 6 2.5e-1", 3, {1, 2, 3, 4, 5, 6}, 0.25f},
  };
  for (const CardCase& c : cases) {
    Wire wire;
    // A nullopt result means the card was accepted and the wire was filled.
    ASSERT_EQ(read(c.line, wire), std::nullopt) << c.line;
    EXPECT_EQ(wire.segments, c.segments) << c.line;
    for (std::size_t k = 0; k < 6; ++k) {
      // Ends and radius are compared against singles widened to double, so plain fields must round
      // once to single, as 0.001f does here.
      EXPECT_EQ(wire.ends[k], static_cast<double>(c.ends[k])) << c.line << " field " << k;
    }
    EXPECT_EQ(wire.radius, static_cast<double>(c.radius)) << c.line;
  }
}

TEST(GwCard, CardsAreJudgedFromLeftToRightWithTheMessagesTheyAlwaysHad) {
  // When a card breaks several rules, the first one met from left to right decides the message.
  // For example, "GW,1,80" stops at the missing fields, but "GW,1,80,0,0" already fails on its 80
  // segments.
  const std::pair<const char*, const char*> cases[] = {
      {"GW", "Not enough fields in this GW card."},
      {"GW,", "Not enough fields in this GW card."},
      {"GW,1,80", "Not enough fields in this GW card."},
      {"GW,1,10,0,0,0,0,0,10", "Not enough fields in this GW card."},
      // The segment count is judged as soon as a field follows it.
      {"GW,1,80,0,0", "Segment limit exceeded ( 75 )"},
      {"GW,1,0.4,0", "Number of segments must be positive number."},
      {"GW,1,10,0,0,1E39,0,0,10,0.001", "Number too large in this GW card."},
      {"GW,1,10,0,0,0,0,0,10,9D99", "Number too large in this GW card."},
      {"GW,1,10,0,0,0,0,0,10,", "Wire radius must be positive number."},
      {"GW,1,10,,x,0,0,0,10,", "GW card, line 1: undefined symbol x."},
      {"GW 1 10 0 0 0 0 0 10 1/0", "Number too large in this GW card."},
      {"GW 1 10 0 0 0 0 0 10 2*(", "GW card, line 1: bad expression 2*("},
  };
  for (const auto& [line, message] : cases) {
    Wire wire;
    const std::optional<std::string> refusal = read(line, wire);
    ASSERT_TRUE(refusal.has_value()) << line;
    // Only a prefix is compared, so expression messages such as "bad expression 2*(" may carry
    // further detail after it. A radius of 1/0 counts as too large.
    EXPECT_EQ(refusal->substr(0, std::string(message).size()), message) << line;
  }
}

}  // namespace
}  // namespace vorelix::deckconv
