// Whole analyzer sessions: the input is the answer stream, one answer a
// line, starting at the report-channel question.  See analyzer_session.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/analyzer_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorelix::fuzz::run_analyzer_session(false, {}, {reinterpret_cast<const char*>(data), size});
  return 0;
}
