/*
 * Helpers for the analyzer's questions that echo typed answers to the report and ask again until a
 * reply is accepted; each asking loop returns only on an accepted answer.
 */
#include "analyzer/model/dialogue_text.h"

#include "analyzer/model/entry_ranges.h"
#include "common/console.h"
#include "common/free_format.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

void echo_values(TextOut& report, std::string_view prompt, std::initializer_list<float> values) {
  report.text(prompt).text(": ");
  // No comma goes before the first value, so {1, 2} prints "prompt: ", 1, a comma, 2, and then
  // ends the line.
  bool first = true;
  for (const float v : values) {
    if (!first) report.text(",");
    report.number(v);
    first = false;
  }
  report.end_line();
}

std::string free_integer(std::int32_t value) {
  char buffer[kFreeFormatMax];
  const std::size_t n = format_integer(value, buffer);
  return std::string(buffer, n);
}

float ask_power_level(Console& console) {
  for (;;) {
    const float level = ask_real(console, "NEW POWER LEVEL (WATTS)  ");
    // A level equal to the limit is accepted; only a larger one prints the range message and asks
    // again.
    if (level <= kMaxPowerLevel) return level;
    console.out().text(kPowerLevelRangeMessage).end_line();
  }
}

bool ask_yes_no(Console& console, std::string_view prompt) {
  for (;;) {
    const std::string answer = ask_text(console, prompt);
    // Only the exact strings "Y" and "N" from ask_text end the loop; any other reply repeats the
    // question with no message.
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

}  // namespace vorelix::analyzer
