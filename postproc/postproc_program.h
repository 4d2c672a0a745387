// The post-processor from banner to the last CONTINUE answer: one result
// file per pass, loaded, viewed and turned into a plot data file.
#pragma once

#include <iosfwd>

#include "common/console.h"

namespace vorelix::postproc {

// Runs a whole session on the given streams.  Returns the exit status (see
// exit_status.h): kExitNormal when the session ends at the CONTINUE
// question, kExitInputEnded when the keyboard input ends before, kExitFailure
// when a file could not be opened, read or created (the message naming the
// file is written on the screen first).
int run_postproc(std::istream& in, std::ostream& out, common::ConsoleMode mode);

}  // namespace vorelix::postproc
