/*
 * Checks read_text_line, which reads one line from a stream and reports whether it got a line,
 * reached the end, or met a line longer than a limit. LF, CR LF and CR alone each end a line, and
 * a long line's start is returned while the rest is left for the next call.
 */
#include "common/text_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vorelix::common {
namespace {

// Collects lines until read_text_line returns anything other than a line.
std::vector<std::string> lines_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string line;
  while (read_text_line(in, line) == LineRead::line) lines.push_back(line);
  return lines;
}

TEST(TextLines, CarriageReturnLineFeedAndBothEndALine) {
  const std::vector<std::string> three = {"GW,1", "", "GW,2"};
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"LF", "GW,1\n\nGW,2\n"},      {"CR LF", "GW,1\r\n\r\nGW,2\r\n"},
      {"CR", "GW,1\r\rGW,2\r"},      {"no end on the last line", "GW,1\n\nGW,2"},
      {"mixed", "GW,1\r\n\rGW,2\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.text), three) << c.name;
  // CR LF is one line end; LF CR is two.
  EXPECT_EQ(lines_of("A\n\rB"), (std::vector<std::string>{"A", "", "B"}));
  // Empty input gives no lines, not one empty line.
  EXPECT_TRUE(lines_of("").empty());
}

TEST(TextLines, ALineLongerThanTheLimitIsReportedWithItsStartAndTheRestUnread) {
  std::istringstream in("abcdefgh\nxy\n");
  std::string line;
  // With a limit of 5, "abcdefgh" yields "abcde" as too long, and the next call reads "fgh".
  EXPECT_EQ(read_text_line(in, line, 5), LineRead::too_long);
  EXPECT_EQ(line, "abcde");
  EXPECT_EQ(read_text_line(in, line, 5), LineRead::line);
  EXPECT_EQ(line, "fgh");
  // Exactly the limit fits.
  std::istringstream exact("abcde\r\n");
  EXPECT_EQ(read_text_line(exact, line, 5), LineRead::line);
  EXPECT_EQ(line, "abcde");
  // The CR LF after the exact-length line was used up as its end, so nothing is left.
  EXPECT_EQ(read_text_line(exact, line, 5), LineRead::end);
}

}  // namespace
}  // namespace vorelix::common
