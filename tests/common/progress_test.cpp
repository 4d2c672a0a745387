/*
 * Checks the progress display: duration_text formats a time span, elapsed_text subtracts clock
 * readings with wrap at midnight, and show_progress writes a percentage and a remaining-time
 * estimate. The estimate scales elapsed time by the fraction still to do, and is capped at 9:06:07
 * when it is too large or undefined.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/progress.h"

namespace vorelix::common {
namespace {

// Under an hour gives minutes and seconds; from an hour up, hours lead and minutes take two
// digits.
TEST(Progress, WritesDurationsAsMinutesAndSecondsOrHoursMinutesAndSeconds) {
  EXPECT_EQ(duration_text(0, 0, 5), "0:05");
  EXPECT_EQ(duration_text(0, 12, 34), "12:34");
  EXPECT_EQ(duration_text(1, 2, 3), "1:02:03");
  EXPECT_EQ(duration_text(0, 0, 0), "0:00");
  EXPECT_EQ(duration_text(10, 0, 59), "10:00:59");
}

TEST(Progress, ElapsedTimeBorrowsAcrossFieldsAndMidnight) {
  EXPECT_EQ(elapsed_text("10:00:00", "10:00:05"), "0:05");
  EXPECT_EQ(elapsed_text("10:00:00", "10:12:34"), "12:34");
  EXPECT_EQ(elapsed_text("09:58:57", "11:01:00"), "1:02:03");
  EXPECT_EQ(elapsed_text("23:59:50", "00:00:10"), "0:20");
  // From 22:30:00 past midnight to 01:15:30 is 2 h 45 min 30 s.
  EXPECT_EQ(elapsed_text("22:30:00", "01:15:30"), "2:45:30");
  EXPECT_EQ(elapsed_text("12:00:00", "12:00:00"), "0:00");
}

// "OLD TEXT" moves the cursor off column one; its 8 characters are then cut off, leaving only what
// show_progress wrote.
std::string progress_line(float fraction, const char* start, const char* now) {
  std::ostringstream screen;
  TextOut out(screen, "\n");
  out.text("OLD TEXT");
  show_progress(out, "MATRIX FILL  ", start, fraction, now);
  return screen.str().substr(8);
}

TEST(Progress, ShowsPercentAndRemainingTimeFromColumnOne) {
  // 30 s for a quarter: three quarters left take 90 s.
  EXPECT_EQ(progress_line(0.25f, "10:00:00", "10:00:30"),
            "\rMATRIX FILL   25 % COMPLETE - APPROX TIME REMAINING 1:30   ");
  EXPECT_EQ(progress_line(1.0f, "10:00:00", "10:07:00"),
            "\rMATRIX FILL   100 % COMPLETE - APPROX TIME REMAINING 0:00   ");
  // 59.5 % rounds to 60; 100 s x (1/0.595 - 1) = 68.07 s.
  EXPECT_EQ(progress_line(0.595f, "10:00:00", "10:01:40"),
            "\rMATRIX FILL   60 % COMPLETE - APPROX TIME REMAINING 1:08   ");
}

TEST(Progress, EstimateStaysRightAcrossMidnight) {
  // Ten seconds before to ten seconds after midnight, half done.
  EXPECT_EQ(progress_line(0.5f, "23:59:50", "00:00:10"),
            "\rMATRIX FILL   50 % COMPLETE - APPROX TIME REMAINING 0:20   ");
}

TEST(Progress, HugeOrUndefinedEstimatesAreShownAsTheLongestDuration) {
  // 9:06:07 is 32767 seconds.
  const std::string capped = "\rMATRIX FILL   0 % COMPLETE - APPROX TIME REMAINING 9:06:07   ";
  // Nine hours for 0.1 % would leave about 9000 hours, so the estimate is capped; the percentage
  // rounds to 0.
  EXPECT_EQ(progress_line(0.001f, "00:00:00", "09:00:00"), capped);
  // A fraction of zero gives no estimate and shows the cap.
  EXPECT_EQ(progress_line(0.0f, "00:00:00", "00:00:01"), capped);
  EXPECT_EQ(progress_line(0.0f, "00:00:00", "00:00:00"), capped);
  // A clock that went back cannot give a negative estimate.
  EXPECT_EQ(progress_line(0.5f, "10:00:30", "10:00:00"),
            "\rMATRIX FILL   50 % COMPLETE - APPROX TIME REMAINING 0:00   ");
}

}  // namespace
}  // namespace vorelix::common
