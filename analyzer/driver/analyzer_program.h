// The analyzer from start-up to quit: limits, constants, report channel,
// banner, the first definition of the problem and the main menu.
#pragma once

#include <iosfwd>

#include "common/console.h"
#include "common/platform.h"

namespace vorelix::analyzer {

// Runs a whole session on the given streams.  Returns the exit status (see
// exit_status.h): kExitNormal after a typed Q or a fatal condition of the
// geometry deck, kExitInputEnded when the input ended first (the quit
// sequence still runs), kExitFailure when a file could not be created or
// written, the report channel included.
int run_analyzer(std::istream& in, std::ostream& out, common::ConsoleMode mode,
                 const common::Clock& clock);

}  // namespace vorelix::analyzer
