/*
 * Formats small pieces of dialogue text: report echo lines, whole numbers in the free format for
 * prompts, and the range check of a typed pulse number.
 */
#include "analyzer/dialogues/dialogue_text.h"

#include "analyzer/dialogues/entry_ranges.h"
#include "common/console.h"
#include "common/free_format.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

void echo_values(TextOut& report, std::string_view prompt, std::initializer_list<float> values) {
  report.text(prompt).text(": ");
  // The comma goes only between values, never before the first or after the last, so an empty list
  // leaves just the prompt and ": ".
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
  // format_integer fills the buffer and returns how many characters it used, so only those n
  // become the string.
  const std::size_t n = format_integer(value, buffer);
  return std::string(buffer, n);
}

bool pulse_number_accepted(Console& console, const Model& model, Real pulse) {
  // The upper bound is tested first.
  if (pulse > model.pulse_count) {
    console.out().text("PULSE NUMBER EXCEEDS NUMBER OF PULSES...").end_line();
    return false;
  }
  if (pulse < 1) {
    console.out().text("PULSE NUMBER MUST BE 1 TO").integer(model.pulse_count).end_line();
    return false;
  }
  return true;
}

}  // namespace vorelix::analyzer
