// The analyzer from start-up to quit: limits, constants, report channel,
// banner, the first definition of the problem and the main menu.
#pragma once

#include <iosfwd>

#include "common/console.h"
#include "common/platform.h"

namespace vorelix {

// Runs a whole session on the given streams.  Returns the exit status: 0
// after the quit sequence (typed Q, end of input, or a fatal condition of
// the geometry deck), 1 when a file could not be created or written.
int run_analyzer(std::istream& in, std::ostream& out, ConsoleMode mode, const Clock& clock);

}  // namespace vorelix
