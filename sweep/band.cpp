/*
 * Turns the --band and --log option values into a Band. Each parser splits its text at commas,
 * checks the three numbers in double precision, then computes every frequency in double and hands
 * it to add_frequency. add_frequency prints the value with ten significant digits and reads that
 * text back as a single-precision Real, checks what would be stored, and appends both, so text and
 * mhz grow in step and always have the same length. Every check throws a command-line error whose
 * prefix names the option and its shown text.
 */
#include "sweep/band.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analyzer/dialogues/entry_ranges.h"
#include "common/file_names.h"
#include "common/question.h"
#include "sweep/sweep_error.h"

namespace vorelix::sweep {
using namespace analyzer;
using namespace common;

namespace {

// The analyzer's own limit of the frequency question (kMaxFrequencyMhz).
constexpr const char* kHighest = "1E9 MHz";

// Speed of light in 10^6 m/s, as the frequency dialogue uses it.
constexpr Real kSpeedOfLight = 299.8f;

// The whole item must be consumed: "" and "1.5x" fail, and "inf" or "nan" parse but fail the
// finiteness test.
bool read_number(const std::string& item, double& value) {
  if (item.empty()) return false;
  char* end = nullptr;
  value = std::strtod(item.c_str(), &end);
  return end == item.c_str() + item.size() && std::isfinite(value);
}

std::string format_mhz(double mhz) {
  char buffer[32];
  // 250.5 prints "250.5" and 1e9 prints "1000000000"; ten digits fit the buffer with room to
  // spare.
  std::snprintf(buffer, sizeof buffer, "%.10g", mhz);
  return buffer;
}

// Appends the frequency `value` as its text and as the model reads that
// text.  Throws for a frequency the analyzer would not take and for one
// that repeats the last (the steps finer than the table can show).
void add_frequency(Band& result, double value, const std::string& band) {
  const std::string mhz_text = format_mhz(value);
  Real mhz = 0;
  // Storing the reread text, not a cast of the double, keeps mhz equal to what the analyzer stores
  // for the same label.
  if (!parse_number(mhz_text, mhz)) {
    throw command_line_error(band + mhz_text + " MHz is not finite in single precision");
  }
  // A positive double can still fail here: 1e-50 MHz stores as 0, and a subnormal such as 1e-40
  // makes 299.8 / mhz infinite.
  if (mhz <= 0 || std::isinf(kSpeedOfLight / mhz)) {
    throw command_line_error(band + "at " + mhz_text +
                             " MHz the wavelength (299.8 / MHz metres) overflows single precision");
  }
  if (mhz > kMaxFrequencyMhz) {
    throw command_line_error(band + mhz_text + " MHz is above the highest the analyzer takes, " +
                             kHighest);
  }
  // Two frequencies printed alike, or stored alike, would be two rows of
  // the same label: the step is finer than the table can show.
  if (!result.text.empty() && (mhz_text == result.text.back() || mhz == result.mhz.back())) {
    throw command_line_error(band +
                             "the step is below the resolution of the frequency (10 significant "
                             "digits printed, single precision computed): the frequency after " +
                             result.text.back() + " MHz would be " + mhz_text + " MHz again");
  }
  result.text.push_back(mhz_text);
  result.mhz.push_back(mhz);
}

}  // namespace

std::vector<std::string> split_fields(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // A length of npos takes the rest, so "1,2," ends with an empty item and an empty text gives
    // one empty item.
    items.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

Band parse_band(std::string_view text) {
  const std::vector<std::string> items = split_fields(text);
  double first = 0, last = 0, step = 0;
  if (items.size() != 3 || !read_number(items[0], first) || !read_number(items[1], last) ||
      !read_number(items[2], step)) {
    throw command_line_error("--band " + common::shown_text(std::string(text)) +
                             ": want START,STOP,STEP in MHz, three numbers (e.g. 250,350,0.5)");
  }
  const std::string band = "--band " + common::shown_text(std::string(text)) + ": ";
  if (first <= 0) throw command_line_error(band + "the start frequency must be above 0 MHz");
  if (last < first)
    throw command_line_error(band + "the stop frequency is below the start frequency");
  if (step <= 0) throw command_line_error(band + "the step must be above 0 MHz");
  if (last > static_cast<double>(kMaxFrequencyMhz)) {
    throw command_line_error(band + "the stop frequency is above the highest the analyzer takes, " +
                             kHighest);
  }
  // Example: 250,350,0.5 gives 100 / 0.5 = 200 steps and 201 frequencies; a quotient that came out
  // as 199.9999999999 still floors to 200, keeping STOP.
  const double steps = std::floor((last - first) / step + 1e-9);
  // Written as a negation so that an infinite quotient, from a step like 1e-300 over a wide band,
  // is refused here as well; steps below the limit keep the count at most kMaxFrequencies.
  if (!(steps < static_cast<double>(kMaxFrequencies))) {
    char count[32];
    // %.0f rather than a long conversion, since the count may be too large or infinite for an
    // integer.
    std::snprintf(count, sizeof count, "%.0f", steps + 1);
    throw command_line_error(band + count + " frequencies, more than " +
                             std::to_string(kMaxFrequencies));
  }
  Band result;
  const long count = static_cast<long>(steps) + 1;
  result.text.reserve(static_cast<std::size_t>(count));
  result.mhz.reserve(static_cast<std::size_t>(count));
  // Each frequency is computed from START afresh, so rounding does not accumulate over the steps.
  for (long i = 0; i < count; ++i)
    add_frequency(result, first + static_cast<double>(i) * step, band);
  return result;
}

Band parse_log_band(std::string_view text) {
  const std::vector<std::string> items = split_fields(text);
  const std::string band = "--log " + common::shown_text(std::string(text)) + ": ";
  double first = 0, last = 0, points = 0;
  if (items.size() != 3 || !read_number(items[0], first) || !read_number(items[1], last) ||
      !read_number(items[2], points) || points != std::floor(points)) {
    throw command_line_error(band +
                             "want START,STOP,POINTS: two frequencies in MHz and a whole number "
                             "of points (e.g. 3,30,41)");
  }
  if (first <= 0) throw command_line_error(band + "the start frequency must be above 0 MHz");
  if (last < first)
    throw command_line_error(band + "the stop frequency is below the start frequency");
  if (last > static_cast<double>(kMaxFrequencyMhz)) {
    throw command_line_error(band + "the stop frequency is above the highest the analyzer takes, " +
                             kHighest);
  }
  if (points < 1) throw command_line_error(band + "the number of points must be at least 1");
  if (points > static_cast<double>(kMaxFrequencies)) {
    throw command_line_error(band + "more than " + std::to_string(kMaxFrequencies) +
                             " frequencies");
  }
  // With one point the only frequency is START, so STOP must equal it.
  if (points == 1 && last != first) {
    throw command_line_error(band + "one point, but the start and stop frequencies differ");
  }
  Band result;
  const long count = static_cast<long>(points);
  const double ratio = last / first;
  for (long i = 0; i < count; ++i) {
    // The ends exactly as given; between them equal ratios.
    const double mhz =
        i == count - 1
            ? last
            : first * std::pow(ratio, static_cast<double>(i) / static_cast<double>(count - 1));
    add_frequency(result, mhz, band);
  }
  return result;
}

}  // namespace vorelix::sweep
