#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "postproc/currents_view.h"
#include "postproc/pattern_view.h"

namespace vorelix::postproc {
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

}  // namespace
}  // namespace vorelix::postproc
