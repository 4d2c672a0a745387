#include "postproc/abscissa_question.h"

#include <cstddef>

#include "common/question.h"
#include "postproc/answers.h"

namespace vorelix::postproc {
using namespace common;

int ask_abscissa(Console& console, std::string_view prompt, std::string_view letters) {
  TextOut& out = console.out();
  for (;;) {
    out.end_line();
    out.text("                        ++++ SELECT PLOT DATA ++++").end_line();
    out.end_line();
    const char letter = first_letter(ask_text(console, prompt));
    // An empty answer gives '\0', which is in no list of letters.
    const std::size_t place = letters.find(letter);
    if (place != std::string_view::npos) return static_cast<int>(place) + 1;
  }
}

}  // namespace vorelix::postproc
