/*
 * Shows a numbered menu and asks for a number until the answer falls within 1 to choices, then
 * returns that answer rounded.
 */
#include "postproc/numbered_choice.h"

#include "common/question.h"
#include "postproc/answers.h"

namespace vorelix::postproc {
using namespace common;

int ask_numbered_choice(Console& console, std::initializer_list<std::string_view> lines,
                        std::string_view prompt, int choices) {
  TextOut& out = console.out();
  for (;;) {
    for (const std::string_view line : lines) out.text(line).end_line();
    const float answer = ask_real(console, prompt);
    // The range test runs on the raw real answer before rounding, so the accepted choice always
    // lies within 1 to choices.
    if (in_range(answer, 1, static_cast<float>(choices))) return nearest_integer(answer);
  }
}

}  // namespace vorelix::postproc
