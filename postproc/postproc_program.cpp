#include "postproc/postproc_program.h"

#include <memory>
#include <string>

#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/question.h"
#include "postproc/answers.h"
#include "postproc/currents_view.h"
#include "postproc/near_field_view.h"
#include "postproc/pattern_view.h"
#include "postproc/result_file.h"

namespace vorelix::postproc {
using namespace common;

namespace {

// One pass: choose, load and view one result file.  Every file is closed
// again before the pass ends, whatever its kind.
void process_one_file(Console& console, PostprocData& data) {
  TextOut& out = console.out();
  console.clear_screen();
  console.set_colours();
  out.text("                 ++++ VORELIX POST-PROCESSOR ++++").end_line();
  out.end_line();
  const std::string name = with_default_extension(
      ask_file_name(console, "VORELIX OUTPUT DATA FILE (name.OUT) "), ".OUT");
  const LoadResult loaded = load_result_file(name, data);
  switch (loaded.outcome) {
    case LoadOutcome::refused:
      out.text(loaded.message).end_line();
      return;
    case LoadOutcome::unknown_kind:
      return;
    case LoadOutcome::loaded:
      break;
  }
  switch (data.file_kind) {
    case 'C':
      currents_view(console, data);
      break;
    case 'E':
    case 'H':
      near_field_view(console, data);
      break;
    default:
      pattern_view(console, data);
      break;
  }
}

}  // namespace

int run_postproc(std::istream& in, std::ostream& out, ConsoleMode mode) {
  Console console(in, out, mode);
  // The tables are large enough to keep off the stack.
  auto data = std::make_unique<PostprocData>();
  int status = kExitNormal;
  try {
    for (;;) {
      process_one_file(console, *data);
      console.out().end_line();
      if (first_letter(ask_text(console, "CONTINUE (Y/N) ")) != 'Y') break;
    }
  } catch (const EndOfInput&) {
    // End of the keyboard input: every file is already closed, as after a
    // last CONTINUE answer, but a script must see that the session was cut.
    status = kExitInputEnded;
  } catch (const FatalFileError& error) {
    console.out().end_line().text(error.message).end_line();
    status = kExitFailure;
  }
  console.reset_colours();
  console.out().flush();
  return status;
}

}  // namespace vorelix::postproc
