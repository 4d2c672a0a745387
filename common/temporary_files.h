// Temporary files that must not outlive the program: each is registered while
// it exists, and an interrupt, a termination request or a hang-up removes every
// registered file before the program ends as the signal would end it.
#pragma once

#include <csignal>
#include <string>

namespace vorelix::common {

// Registers `path` (at most kMaxTemporaryFiles at a time; the installer of
// the signal handlers runs on the first call).  Returns the slot to pass to
// forget_temporary_file, or -1 when every slot is taken or the path is too
// long to keep.
inline constexpr int kMaxTemporaryFiles = 8;
int remember_temporary_file(const std::string& path);
// The file was renamed or removed: a signal no longer removes it.
void forget_temporary_file(int slot);

// Holds off the signals that remove temporary files in the calling thread
// while a temporary file is created and registered, or renamed and
// forgotten, so that none arrives between the two steps.
class TemporaryFileSignalsHeld {
 public:
  TemporaryFileSignalsHeld();
  ~TemporaryFileSignalsHeld();
  TemporaryFileSignalsHeld(const TemporaryFileSignalsHeld&) = delete;
  TemporaryFileSignalsHeld& operator=(const TemporaryFileSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace vorelix::common
