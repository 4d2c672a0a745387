#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "common/text_out.h"
#include "support/test_support.h"

namespace vorelix::common {
using namespace test_support;
namespace {

struct Writer {
  std::ostringstream stream;
  TextOut out{stream, "\r\n"};
};

TEST(TextOut, ZoneMovesToTheStartOfTheFollowingFourteenColumnZone) {
  Writer w;
  w.out.text("A").zone().text("B").zone().text("C");
  EXPECT_EQ(w.stream.str(), "A" + std::string(13, ' ') + "B" + std::string(13, ' ') + "C");
  EXPECT_EQ(w.out.column(), 30);
}

TEST(TextOut, ItemEndingAtAZoneBoundaryLeavesTheNextZoneEmpty) {
  Writer w;
  w.out.text("12345678901234").zone();
  EXPECT_EQ(w.out.column(), 29);
  Writer v;
  v.out.text("1234567890123").zone();
  EXPECT_EQ(v.out.column(), 15);
  Writer empty;
  empty.out.zone();
  EXPECT_EQ(empty.out.column(), 15);
}

TEST(TextOut, ZonesStartAtTheDocumentedColumns) {
  Writer w;
  int starts[8];
  for (int& s : starts) {
    s = w.out.column();
    w.out.text("X").zone();
  }
  EXPECT_EQ(starts[0], 1);
  EXPECT_EQ(starts[1], 15);
  EXPECT_EQ(starts[2], 29);
  EXPECT_EQ(starts[3], 43);
  EXPECT_EQ(starts[4], 57);
  EXPECT_EQ(starts[5], 71);
  // Past column 71 the zones go on; the line is not broken at 80 columns.
  EXPECT_EQ(starts[6], 85);
  EXPECT_EQ(starts[7], 99);
  EXPECT_EQ(w.stream.str().find('\n'), std::string::npos);
}

// Three 14-character numbers each end at a zone's last column, so each ","
// skips a whole zone and the fourth item starts at column 85.
TEST(TextOut, WideNumbersPushTheFourthItemPastColumnEighty) {
  Writer w;
  w.out.number(1.234568e-07f).zone().number(-1.234568e-07f).zone().number(1.234568e-07f).zone();
  EXPECT_EQ(w.out.column(), 85);
  w.out.number(-179.9f).end_line();
  EXPECT_EQ(w.stream.str().find("-179.9"), 84u);
}

TEST(TextOut, TabPadsToTheColumnAndStartsANewLineWhenPastIt) {
  Writer w;
  w.out.text("ABCD").tab(10).text("X");
  EXPECT_EQ(w.stream.str(), "ABCD     X");
  w.out.tab(11).text("Y");  // already at column 11: nothing to add
  w.out.tab(5).text("Z");   // past column 5: new line, then four blanks
  EXPECT_EQ(w.stream.str(), "ABCD     XY\r\n    Z");
  EXPECT_EQ(w.out.column(), 6);
}

TEST(TextOut, ItemsContinueTheLineUntilItIsEnded) {
  Writer w;
  w.out.number(1.0f).number(-2.5f).integer(3).text("END").end_line();
  w.out.text("NEXT").zone().end_line();
  EXPECT_EQ(w.stream.str(), " 1 -2.5  3 END\r\nNEXT" + std::string(10, ' ') + "\r\n");
  EXPECT_EQ(w.out.column(), 1);
}

TEST(TextOut, ReportLineOfAPatternShiftsWhenAPhaseOverflows) {
  Writer w;
  w.out.masked("###.##    ", 90.0f)
      .masked("###.##    ", -135.0f)
      .masked("       ##.###^^^^", 0.00123456f)
      .masked("   ###.##   ", -0.5f)
      .end_line();
  EXPECT_EQ(w.stream.str(), " 90.00    %-135.00            1.235E-03    -0.50   \r\n");
}

TEST(TextOut, CarriageReturnGoesBackToColumnOne) {
  Writer w;
  w.out.text("BEGIN FACTOR MATRIX").carriage_return();
  EXPECT_EQ(w.out.column(), 1);
  EXPECT_EQ(w.stream.str(), "BEGIN FACTOR MATRIX\r");
}

TEST(TextOut, FileWriterEndsLinesWithCarriageReturnAndLineFeed) {
  test_support::ScratchDir dir;
  {
    std::ofstream file(dir / "T.OUT", std::ios::binary);
    TextOut out(file, "\r\n");
    out.text("C").end_line().number(0.5f).zone().integer(-4).end_line();
  }
  EXPECT_EQ(test_support::read_file(dir / "T.OUT"), "C\r\n .5" + std::string(11, ' ') + "-4 \r\n");
}

TEST(TextOut, MaskLongerThanTheStackBufferStillWritesEveryValue) {
  Writer w;
  const std::string mask = std::string(600, '-') + "###";
  const float values[] = {1.0f, 2.0f};
  w.out.masked(mask, values);
  EXPECT_EQ(w.stream.str(), mask.substr(0, 600) + "  1" + mask.substr(0, 600) + "  2");
}

// A checked file throws at the first write the system refuses, naming the
// file and the reason; an unchecked one (the screen) only goes bad.
TEST(TextOut, ACheckedFileThrowsAtTheFirstFailedWriteWithTheSystemsReason) {
  std::ofstream full("/dev/full", std::ios::binary);
  ASSERT_TRUE(full.is_open());
  TextOut out(full, "\r\n", "RUN.OUT");
  std::string message;
  try {
    // The stream's buffer reaches the device at the latest at the flush.
    for (int i = 0; i < 10000; ++i) out.text("FAR FIELD").end_line();
    out.flush();
  } catch (const FatalFileError& error) {
    message = error.message;
  }
  EXPECT_EQ(message, "Cannot write file RUN.OUT: No space left on device");

  std::ofstream screen("/dev/full", std::ios::binary);
  TextOut unchecked(screen, "\n");
  EXPECT_NO_THROW(unchecked.text("X").end_line().flush());
  EXPECT_FALSE(unchecked.good());
}

}  // namespace
}  // namespace vorelix::common
