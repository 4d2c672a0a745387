// The deck converter: asks for the name of a NEC input deck, turns its GW
// cards into the geometry deck VORELIX.INP and ends.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "common/console.h"
#include "common/exit_status.h"

namespace vorelix::deckconv {

// Exit status of a run (see exit_status.h).
inline constexpr int kDeckWritten = 0;    // the geometry deck is complete
inline constexpr int kNoDeckWritten = 1;  // a card was refused or a file
                                          // failed; no deck is left.  The
                                          // key press after a refusal is not
                                          // needed for this status.
// The input ended at the name question (kExitInputEnded): nothing was
// converted and no deck is left by this run.

// Runs one conversion on the console `in`/`out`.  The NEC deck's name is
// taken relative to `directory`, where VORELIX.INP is written.
int run_deckconv(std::istream& in, std::ostream& out, common::ConsoleMode mode,
                 const std::filesystem::path& directory);

}  // namespace vorelix::deckconv
