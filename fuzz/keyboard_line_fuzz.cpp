// The keyboard-line parser and the number reader.  The first byte of the
// input chooses the items of a question (up to three, each a real, a whole
// number or text); the rest are answer lines put to that question until
// they run out.  Properties: every number stored is finite; a number the
// reader accepts is finite, written by the free format without INF or NAN,
// and read back from that text to within the format's seven digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/free_format.h"
#include "common/question.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace vorelix;
using namespace vorelix::common;

void check_number_round_trip(std::string_view line) {
  float value = 0;
  if (!parse_number(line, value)) return;
  if (!std::isfinite(value))
    fuzz::property_failed("the number reader accepted a value that is not finite", line);
  char text[kFreeFormatMax + 1] = {};
  const std::size_t n = format_real(value, text);
  const std::string_view written(text, n);
  if (fuzz::has_inf_or_nan(written))
    fuzz::property_failed("a finite number was written as INF or NAN", line);
  float again = 0;
  if (!parse_number(written, again)) {
    fuzz::property_failed("the free format wrote a number the reader refuses",
                          std::string(written));
  }
  // Seven significant digits, rounded half away from zero: at most half a
  // unit of the seventh digit (5E-7 relative), plus the rounding of the
  // reading back to single precision.
  const double tolerance = 6E-7 * std::fabs(static_cast<double>(value)) + 1E-45;
  if (std::fabs(static_cast<double>(again) - static_cast<double>(value)) > tolerance) {
    fuzz::property_failed("a number written by the free format reads back as another value",
                          std::string(line) + " -> " + std::string(written));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const unsigned choice = static_cast<unsigned char>(input[0]);
  const std::string_view answers = input.substr(1);

  for (std::size_t start = 0; start < answers.size();) {
    std::size_t end = answers.find('\n', start);
    if (end == std::string_view::npos) end = answers.size();
    check_number_round_trip(answers.substr(start, end - start));
    start = end + 1;
  }

  fuzz::ScriptedConsole scripted(answers, 64, 512);
  Console console(scripted.in(), scripted.out(), fuzz::ScriptedConsole::mode());
  float reals[3] = {};
  std::int16_t integers[3] = {};
  std::string texts[3];
  const auto item = [&](int i) {
    switch ((choice >> (2 * i)) & 3u) {
      case 0:
        return real_item(reals[i]);
      case 1:
        return integer_item(integers[i]);
      default:
        return text_item(texts[i]);
    }
  };
  const unsigned count = 1 + (choice >> 6) % 3;
  try {
    for (;;) {
      if (count == 1)
        ask(console, "ONE", {item(0)});
      else if (count == 2)
        ask(console, "TWO", {item(0), item(1)});
      else
        ask(console, "THREE", {item(0), item(1), item(2)});
      for (float r : reals) {
        if (!std::isfinite(r))
          fuzz::property_failed("a question stored a number that is not finite", scripted.screen());
      }
    }
  } catch (const EndOfInput&) {
  }
  return 0;
}
