// The geometry deck reader of the analyzer: the input is the deck
// VORELIX.INP, then a line "=====", then the answers of the session that
// reads it (report channel, frequency, environment, then what follows the
// wires).  See analyzer_session.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/analyzer_session.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts =
      vorelix::fuzz::split_file_and_answers({reinterpret_cast<const char*>(data), size});
  vorelix::fuzz::run_analyzer_session(true, parts.file, parts.answers);
  return 0;
}
