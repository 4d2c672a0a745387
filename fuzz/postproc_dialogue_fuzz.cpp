// Whole postproc sessions: the input is a result file, a line "=====", then
// the answers (the file is there as R.OUT, so the first answer "R" loads
// it).  Properties: nothing on the screen or in a plot data file is INF or
// NAN; no crash, no write outside a table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "postproc/postproc_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorelix;
  using namespace vorelix::common;
  using namespace vorelix::postproc;
  const auto parts = fuzz::split_file_and_answers({reinterpret_cast<const char*>(data), size});
  fuzz::ScratchDirectory scratch;
  // Defused: a field that is not a number is named in the loader's message.
  fuzz::write_whole_file("R.OUT", fuzz::defuse_inf_nan(parts.file));
  fuzz::ScriptedConsole scripted(parts.answers, 120, 120);
  run_postproc(scripted.in(), scripted.out(), fuzz::ScriptedConsole::mode());
  fuzz::check_no_inf_nan(scripted.screen(), {});
  return 0;
}
