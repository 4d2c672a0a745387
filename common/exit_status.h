// The exit status of the three programs, so that a script can tell a
// complete session from a failed or a cut-off one.
#pragma once

namespace vorelix::common {

// The session reached the program's normal end (Q in the analyzer, the last
// CONTINUE answer in the post-processor, a converted deck in the converter).
inline constexpr int kExitNormal = 0;
// A file could not be opened, created or written (standard output included),
// or the converter refused a card: the message is on the screen.
inline constexpr int kExitFailure = 1;
// The keyboard input ended (or a line was too long) before the normal end;
// every file was still closed through the quit path.
inline constexpr int kExitInputEnded = 2;

}  // namespace vorelix::common
