#include "deckconv/gw_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vorelix::deckconv {
namespace {

TEST(GwCard, RecognisesOnlyUpperCaseGwInTheFirstTwoColumns) {
  EXPECT_TRUE(is_gw_card("GW,1,10,0,0,0,0,0,10,0.001"));
  EXPECT_TRUE(is_gw_card("GW"));
  EXPECT_FALSE(is_gw_card("gw,1,10,0,0,0,0,0,10,0.001"));
  EXPECT_FALSE(is_gw_card("Gw,1"));
  EXPECT_FALSE(is_gw_card(" GW,1"));
  EXPECT_FALSE(is_gw_card("GE"));
  EXPECT_FALSE(is_gw_card("G"));
  EXPECT_FALSE(is_gw_card(""));
}

struct NumberCase {
  const char* text;
  float value;
};

// Expected values are the nearest singles of the decimal numbers, written
// as float literals so that the compiler, not the code under test, rounds them.
TEST(GwCard, TextToNumberReadsTheLongestNumberAtTheStart) {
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
  for (const NumberCase& c : cases) {
    EXPECT_EQ(text_to_number(c.text), c.value) << "text |" << c.text << "|";
  }
}

TEST(GwCard, TextToNumberGivesInfinityBeyondSinglePrecision) {
  EXPECT_TRUE(std::isinf(text_to_number("1E39")));
  EXPECT_TRUE(std::isinf(text_to_number("-4d40")));
  EXPECT_EQ(text_to_number("3.4E38"), 3.4e38f);
}

struct CardCase {
  const char* line;
  float segments;
  float ends[6];
  float radius;
};

TEST(GwCard, ReadsSegmentsEndsAndRadiusOfWellFormedCards) {
  const CardCase cases[] = {
      // The tag field ends at the first comma from the fourth character when
      // the third is a comma, else from the third.
      {"GW,1,10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW 1,10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW1,10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW,,10,0,0,0,0,0,10,0.001", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW,12,7,1,2,3,4,5,6,.5", 7, {1, 2, 3, 4, 5, 6}, 0.5f},
      {"GW, 1, 7, -1.5, 2E1, 3d0, 4, 5, 6, 1e-3", 7, {-1.5f, 20, 3, 4, 5, 6}, 0.001f},
      // Anything after the radius is ignored, further fields included.
      {"GW,1,10,0,0,0,0,0,10,0.001,7,junk", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      {"GW,1,10,0,0,0,0,0,10,0.001 m", 10, {0, 0, 0, 0, 0, 10}, 0.001f},
      // Fields without a number read as 0.
      {"GW,1,10,,x,0,0,0,10,", 10, {0, 0, 0, 0, 0, 10}, 0.0f},
      {"GW,1,2.5,0,0,0,0,0,10,-1", 2.5f, {0, 0, 0, 0, 0, 10}, -1.0f},
  };
  for (const CardCase& c : cases) {
    GwCard card;
    ASSERT_EQ(parse_gw_card(c.line, card), GwCardStatus::ok) << c.line;
    EXPECT_EQ(card.segments, c.segments) << c.line;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(card.ends[k], c.ends[k]) << c.line << " field " << k;
    EXPECT_EQ(card.radius, c.radius) << c.line;
  }
}

TEST(GwCard, CardsWithFewerThanNineCommaSeparatedFieldsHaveNotEnoughFields) {
  const char* cases[] = {
      "GW",
      "GW,",
      "GW,1",
      "GW,1,10,0,0,0,0,0,10",        // the radius and its comma missing
      "GW 1 10 0 0 0 0 0 10 0.001",  // blank-separated fields
      "GW 1,10 0 0 0 0 0 10 0.001",
      "GW,1 10,0,0,0,0,0,10,0.001",  // the tag field swallows the segments
  };
  for (const char* line : cases) {
    GwCard card;
    EXPECT_EQ(parse_gw_card(line, card), GwCardStatus::not_enough_fields) << line;
  }
}

TEST(GwCard, TheSegmentCountIsKeptWhenLaterFieldsAreMissing) {
  GwCard card;
  EXPECT_EQ(parse_gw_card("GW,1,80,0,0", card), GwCardStatus::not_enough_fields);
  EXPECT_TRUE(card.segments_read);
  EXPECT_EQ(card.segments, 80.0f);
  EXPECT_EQ(parse_gw_card("GW,1,80", card), GwCardStatus::not_enough_fields);
  EXPECT_FALSE(card.segments_read);
}

TEST(GwCard, ANumberBeyondSinglePrecisionIsRefused) {
  GwCard card;
  EXPECT_EQ(parse_gw_card("GW,1,10,0,0,1E39,0,0,10,0.001", card), GwCardStatus::number_too_large);
  EXPECT_EQ(parse_gw_card("GW,1,10,0,0,0,0,0,10,9D99", card), GwCardStatus::number_too_large);
}

}  // namespace
}  // namespace vorelix::deckconv
