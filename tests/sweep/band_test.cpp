/*
 * Tests for parse_band and parse_log_band, which turn a START,STOP,STEP or START,STOP,POINTS text
 * into matching lists of frequency texts and float MHz values. The good cases check the count, the
 * first, fourth and last texts, the ratio between neighbours, and that each value equals what the
 * keyboard parser stores for its text. The bad cases must throw SweepError with the
 * bad-command-line exit status and a message that holds both the reason and the band as typed.
 */
#include "sweep/band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/question.h"
#include "sweep/sweep_error.h"

namespace vorelix::sweep {
using namespace common;
namespace {

TEST(Band, FrequenciesRunFromStartToStopInclusive) {
  struct Case {
    const char* band;
    std::size_t count;
    const char* first;
    const char* fourth;  // "" when fewer than four
    const char* last;
  };
  // Worked cases: "7,7.25,0.1" gives 7, 7.1 and 7.2, because 7.3 is past the stop. "3.5e0,4,.125"
  // gives five values whose texts are plain decimals, 3.5 through 4, not the typed forms.
  // "1,100000,1" sits exactly at the 100000 limit that the refusal cases exceed by one.
  const Case cases[] = {
      // 100 / 0.1 is just above 1000 in binary: the stop stays in.
      {"250,350,0.1", 1001, "250", "250.3", "350"},
      {"7,7,1", 1, "7", "", "7"},
      {"7,7.25,0.1", 3, "7", "", "7.2"},
      {"1,100000,1", 100000, "1", "4", "100000"},
      {"3.5e0,4,.125", 5, "3.5", "3.875", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    const Band band = parse_band(c.band);
    ASSERT_EQ(band.text.size(), c.count);
    ASSERT_EQ(band.mhz.size(), c.count);
    EXPECT_EQ(band.text.front(), c.first);
    // Cases with fewer than four frequencies carry an empty fourth text, so text[3] is never read
    // past the end.
    if (*c.fourth != '\0') {
      EXPECT_EQ(band.text[3], c.fourth);
    }
    EXPECT_EQ(band.text.back(), c.last);
  }
}

TEST(Band, ValueIsTheOneTheFrequencyQuestionStoresForTheSameText) {
  const Band band = parse_band("250,350,0.1");
  // All 1001 frequencies are checked. The stored float must equal parse_number's float for the
  // same text, so the sweep solves at the frequency the frequency question would give.
  for (std::size_t i = 0; i < band.text.size(); ++i) {
    float keyboard = 0;
    ASSERT_TRUE(parse_number(band.text[i], keyboard));
    ASSERT_EQ(band.mhz[i], keyboard) << band.text[i];
  }
}

TEST(Band, RefusesBadBandsWithAReason) {
  struct Case {
    const char* band;
    const char* reason;
  };
  const Case cases[] = {
      {"250,350", "three numbers"},
      {"250,350,1,2", "three numbers"},
      {"250,,1", "three numbers"},
      {"a,350,1", "three numbers"},
      {"250,350,1x", "three numbers"},
      {"250,inf,1", "three numbers"},
      {"0,10,1", "start frequency must be above 0"},
      {"-5,10,1", "start frequency must be above 0"},
      {"350,250,1", "stop frequency is below the start"},
      {"250,350,0", "step must be above 0"},
      {"250,350,-1", "step must be above 0"},
      {"1,100001,1", "100001 frequencies, more than 100000"},
      {"1,1e8,1e-3", "frequencies, more than 100000"},
      {"1e-39,1e-39,1", "wavelength (299.8 / MHz metres) overflows"},
      {"1e39,1e39,1", "above the highest the analyzer takes, 1E9 MHz"},
      {"1,1e300,1e-300", "above the highest the analyzer takes, 1E9 MHz"},
      {"999999999.5,1000000000.5,0.5", "the stop frequency is above the highest"},
      {"300,300.0000001,1e-8", "the frequency after 300 MHz would be 300 MHz again"},
      {"16777216,16777218,1", "the frequency after 16777216 MHz would be 16777217 MHz again"},
  };
  // The last two cases have steps below float resolution. For example, 16777217 is not a float and
  // parses to 16777216, so the next frequency would repeat the previous value. "1,1e8,1e-3" asks
  // for about 1e11 frequencies.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    // A case that parses without throwing is recorded by ADD_FAILURE and the loop goes on. Any
    // other exception type escapes the test.
    try {
      parse_band(c.band);
      ADD_FAILURE() << "accepted";
    } catch (const SweepError& error) {
      EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
      EXPECT_EQ(error.exit_status, kExitBadCommandLine);
      EXPECT_NE(error.message.find(c.band), std::string::npos) << error.message;
    }
  }
}

TEST(LogBand, EqualRatiosFromStartToStopInclusive) {
  // 1 to 1000 in 4 points: the decades themselves.
  const Band decades = parse_log_band("1,1000,4");
  EXPECT_EQ(decades.text, (std::vector<std::string>{"1", "10", "100", "1000"}));
  // 3 to 30 in 41 points: every neighbour ratio 10^(1/40), the ends as
  // typed, each value the one the frequency question stores for the text.
  const Band band = parse_log_band("3,30,41");
  ASSERT_EQ(band.text.size(), 41u);
  EXPECT_EQ(band.text.front(), "3");
  EXPECT_EQ(band.text.back(), "30");
  // Thirty over three is ten across 40 intervals, so each neighbour ratio is 10^(1/40), about
  // 1.0593. The 1e-9 tolerance requires the texts to carry enough digits.
  const double ratio = std::pow(10.0, 1.0 / 40);
  for (std::size_t i = 1; i < band.text.size(); ++i) {
    const double r =
        std::strtod(band.text[i].c_str(), nullptr) / std::strtod(band.text[i - 1].c_str(), nullptr);
    EXPECT_NEAR(r, ratio, 1e-9) << band.text[i];
    float keyboard = 0;
    ASSERT_TRUE(parse_number(band.text[i], keyboard));
    EXPECT_EQ(band.mhz[i], keyboard) << band.text[i];
  }
  // One point is accepted when start and stop are equal, whereas "3,30,1" is refused.
  EXPECT_EQ(parse_log_band("7,7,1").text, (std::vector<std::string>{"7"}));
}

TEST(LogBand, RefusesBadBandsWithAReason) {
  struct Case {
    const char* band;
    const char* reason;
  };
  const Case cases[] = {
      {"3,30", "want START,STOP,POINTS"},
      {"3,30,4.5", "want START,STOP,POINTS"},
      {"3,x,4", "want START,STOP,POINTS"},
      {"0,30,4", "start frequency must be above 0"},
      {"30,3,4", "stop frequency is below the start"},
      {"3,2e9,4", "above the highest the analyzer takes, 1E9 MHz"},
      {"3,30,0", "the number of points must be at least 1"},
      {"3,30,100001", "more than 100000 frequencies"},
      {"3,30,1", "one point, but the start and stop frequencies differ"},
      {"300,300.0000001,5", "the frequency after 300 MHz would be 300 MHz again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    try {
      parse_log_band(c.band);
      ADD_FAILURE() << "accepted";
    } catch (const SweepError& error) {
      EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
      EXPECT_EQ(error.exit_status, kExitBadCommandLine);
      // Log-band messages must quote the band after "--log ", not the bare band text that the
      // linear cases look for.
      EXPECT_NE(error.message.find(std::string("--log ") + c.band), std::string::npos)
          << error.message;
    }
  }
}

}  // namespace
}  // namespace vorelix::sweep
