// One whole analyzer session driven in process by answers from a fuzz
// input, shared by the analyzer dialogue harness and the geometry deck
// harness (which also supplies VORELIX.INP).
#pragma once

#include <string_view>

namespace vorelix::fuzz {

// Writes `deck` as VORELIX.INP when `with_deck`, runs the session on
// `answers` in the scratch directory and checks its properties: nothing on
// the screen or in a text file is INF or NAN, and every result file the
// session saved is loaded by postproc's loader.
void run_analyzer_session(bool with_deck, std::string_view deck, std::string_view answers);

}  // namespace vorelix::fuzz
