#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "postproc/abscissa_question.h"
#include "postproc/currents_view.h"
#include "postproc/numbered_choice.h"
#include "postproc/pattern_view.h"
#include "support/test_support.h"

namespace vorelix::postproc {
using namespace common;
namespace {

std::vector<std::pair<int, int>> pages(int item_count, int count) {
  std::vector<std::pair<int, int>> shown;
  Page page = first_page(item_count);
  for (int i = 0; i < count; ++i) {
    shown.emplace_back(page.first, page.last);
    page = next_page(page, item_count);
  }
  return shown;
}

TEST(PatternPaging, EachPageStartsWithTheLastDirectionOfThePageBefore) {
  using Pages = std::vector<std::pair<int, int>>;
  EXPECT_EQ(pages(25, 4), (Pages{{1, 10}, {10, 20}, {20, 25}, {1, 10}}));
  EXPECT_EQ(pages(7, 2), (Pages{{1, 7}, {1, 7}}));
  EXPECT_EQ(pages(10, 2), (Pages{{1, 10}, {1, 10}}));
  EXPECT_EQ(pages(11, 3), (Pages{{1, 10}, {10, 11}, {1, 10}}));
  EXPECT_EQ(pages(1, 2), (Pages{{1, 1}, {1, 1}}));
}

// The rows of a wire run from end one to end two one segment apart, so the
// last row falls on end two.
TEST(DistanceAbscissa, StepPutsTheLastRowOnEndTwo) {
  EXPECT_EQ(distance_step(2.0f, 5), 0.5f);
  EXPECT_EQ(distance_step(3.0f, 2), 3.0f);
  EXPECT_EQ(distance_step(3.0f, 1), 0.0f);
  EXPECT_EQ(distance_step(3.0f, 0), 0.0f);
}

// Only the first character counts, and only in upper case; an empty answer
// and any other letter bring the heading and the question back.
TEST(AbscissaQuestion, TheFirstLetterPicksItsPlaceInTheListAndOthersAskAgain) {
  struct Case {
    const char* typed;
    const char* letters;
    int place;
    long questions;
  };
  const Case cases[] = {
      {"X\n", "XYZ", 1, 1},     {"Zed\n", "XYZ", 3, 1},  {"\nx\nQ\nY\n", "XYZ", 2, 4},
      {"t\nPhi\n", "TP", 2, 2}, {"Theta\n", "TP", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::istringstream in(c.typed);
    std::ostringstream screen;
    Console console(in, screen, ConsoleMode{});
    EXPECT_EQ(ask_abscissa(console, "ABSCISSA DATA (X/Y/Z) ", c.letters), c.place);
    const auto lines = test_support::split_lines(screen.str());
    EXPECT_EQ(test_support::count(lines, "                        ++++ SELECT PLOT DATA ++++"),
              c.questions);
    EXPECT_EQ(test_support::lines_starting(lines, "ABSCISSA DATA (X/Y/Z) ? ").size(),
              static_cast<std::size_t>(c.questions));
  }
}

// A number out of 1 to the count (checked before rounding: .6 and 4.4 are
// out) brings the menu back; a line that is no number is answered "?Redo
// from start" by the question alone.
TEST(NumberedChoice, NumbersFromOneToTheCountAreTakenRoundedAndOthersAskAgain) {
  struct Case {
    const char* typed;
    int choices;
    int choice;
    long menus;
  };
  const Case cases[] = {
      {"1.4\n", 4, 1, 1},
      {".6\n4.4\n3.6\n", 4, 4, 3},
      {"2.5\n2\n", 2, 2, 2},
      {"x\n3\n", 4, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::istringstream in(c.typed);
    std::ostringstream screen;
    Console console(in, screen, ConsoleMode{});
    EXPECT_EQ(
        ask_numbered_choice(console, {"", "DATA TYPE:  1 - REAL"}, "ENTER CHOICE ", c.choices),
        c.choice);
    const auto lines = test_support::split_lines(screen.str());
    EXPECT_EQ(test_support::count(lines, "DATA TYPE:  1 - REAL"), c.menus);
    EXPECT_EQ(test_support::count(lines, ""), c.menus);
  }
}

}  // namespace
}  // namespace vorelix::postproc
