#include "common/temporary_files.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace vorelix::common {

namespace {

// The signals that end a program and can be caught.  SIGXFSZ and SIGPIPE are
// ignored by every program (a write then fails and is reported), and SIGKILL
// cannot be caught.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kPathCapacity = 4096;

struct Slot {
  std::atomic<bool> taken{false};  // claimed by a thread
  std::atomic<bool> armed{false};  // `path` is complete: a signal removes it
  char path[kPathCapacity] = {};
};

// The one piece of process-wide state in the system: a signal handler can
// reach nothing but static storage, and it must know which files to remove
// whatever code was running when the signal came.  Lock-free atomics and a
// fixed array keep the handler to async-signal-safe steps (unlink, sigaction,
// raise).
struct Registry {
  Slot slots[kMaxTemporaryFiles];
  struct sigaction previous[sizeof kSignals / sizeof kSignals[0]] = {};
  std::once_flag installed;
};
Registry registry;

extern "C" void remove_temporary_files(int signal) {
  const int saved_errno = errno;
  for (Slot& slot : registry.slots) {
    if (slot.armed.load()) ::unlink(slot.path);
  }
  // End as the signal would have ended the program without this handler
  // (or pass it on to the handler that was there before).
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    if (kSignals[i] == signal) ::sigaction(signal, &registry.previous[i], nullptr);
  }
  ::raise(signal);
  errno = saved_errno;
}

void install_handlers() {
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    struct sigaction current {};
    ::sigaction(kSignals[i], nullptr, &current);
    registry.previous[i] = current;
    // A signal the program was started to ignore (nohup) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = remove_temporary_files;
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals) sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    ::sigaction(kSignals[i], &action, nullptr);
  }
}

}  // namespace

int remember_temporary_file(const std::string& path) {
  std::call_once(registry.installed, install_handlers);
  if (path.size() >= kPathCapacity) return -1;
  for (int i = 0; i < kMaxTemporaryFiles; ++i) {
    Slot& slot = registry.slots[i];
    if (slot.taken.exchange(true)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.armed.store(true);
    return i;
  }
  return -1;
}

void forget_temporary_file(int slot) {
  if (slot < 0 || slot >= kMaxTemporaryFiles) return;
  registry.slots[slot].armed.store(false);
  registry.slots[slot].taken.store(false);
}

TemporaryFileSignalsHeld::TemporaryFileSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int s : kSignals) sigaddset(&held, s);
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

TemporaryFileSignalsHeld::~TemporaryFileSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace vorelix::common
