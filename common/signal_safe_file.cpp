#include "common/signal_safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace vorelix::common {

namespace {

// The file the termination handler writes out.  A signal handler reaches no
// other state than this, so it is the one object of its kind in the program.
std::atomic<SignalSafeFile*> g_file_on_signal{nullptr};

static_assert(std::atomic<SignalSafeFile*>::is_always_lock_free);
static_assert(std::atomic<std::size_t>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

// write() until every byte is out; safe inside a signal handler.
bool write_all(int fd, const char* data, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

void end_by_signal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

}  // namespace

void write_out_on_signal(int signal_number) {
  const int saved_errno = errno;
  SignalSafeFile* file = g_file_on_signal.load();
  if (file != nullptr) {
    int idle = 0;
    if (!file->writer_.compare_exchange_strong(idle, 2)) {
      // The program is writing the buffer out itself: it raises the signal
      // again when done.
      file->pending_signal_.store(signal_number);
      errno = saved_errno;
      return;
    }
    write_all(file->fd_, file->buffer_.data(), file->used_.load());
  }
  end_by_signal(signal_number);
}

namespace {
void termination_handler(int signal_number) { write_out_on_signal(signal_number); }
}  // namespace

SignalSafeFile::~SignalSafeFile() { close(); }

bool SignalSafeFile::open(const std::string& name, std::ios::openmode mode) {
  close();
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | ((mode & std::ios::app) ? O_APPEND : O_TRUNC);
  errno = 0;
  fd_ = ::open(name.c_str(), flags, 0666);
  return fd_ >= 0;
}

bool SignalSafeFile::lock(const std::function<void()>& waiting) {
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) return false;
  if (waiting) waiting();
  for (;;) {
    if (::flock(fd_, LOCK_EX) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void SignalSafeFile::flush_on_termination_signals() {
  g_file_on_signal.store(this);
  for (const int signal_number : {SIGINT, SIGTERM}) {
    struct sigaction old {};
    if (::sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = termination_handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal_number, &action, nullptr);
  }
}

bool SignalSafeFile::close() {
  if (fd_ < 0) return true;
  bool written = write_buffer();
  int reason = written ? 0 : errno;
  SignalSafeFile* self = this;
  g_file_on_signal.compare_exchange_strong(self, nullptr);
  if (::close(fd_) != 0 && written) {
    written = false;
    reason = errno;
  }
  fd_ = -1;
  errno = reason;
  return written;
}

// Writes `data` with the handler kept off the file meanwhile; a signal that
// came in between is raised again once the write is done.
bool SignalSafeFile::write_through(const char* data, std::size_t count, bool from_buffer) {
  int idle = 0;
  // Only a handler on another thread can hold the file, and it ends the
  // program when its write is done.
  while (!writer_.compare_exchange_weak(idle, 1)) idle = 0;
  const bool written = write_all(fd_, data, count);
  const int reason = errno;
  if (from_buffer) used_.store(0);
  writer_.store(0);
  if (const int signal_number = pending_signal_.exchange(0); signal_number != 0) {
    end_by_signal(signal_number);
  }
  errno = reason;
  return written;
}

bool SignalSafeFile::write_buffer() {
  const std::size_t used = used_.load();
  if (used == 0) return true;
  return write_through(buffer_.data(), used, true);
}

std::streamsize SignalSafeFile::xsputn(const char* data, std::streamsize count) {
  if (fd_ < 0 || count <= 0) return 0;
  const auto n = static_cast<std::size_t>(count);
  if (n > kCapacity - used_.load() && !write_buffer()) return 0;
  if (n >= kCapacity) return write_through(data, n, false) ? count : 0;
  const std::size_t used = used_.load();
  std::memcpy(buffer_.data() + used, data, n);
  // Stored after the bytes, so that the handler never writes a byte not yet
  // copied.
  used_.store(used + n);
  return count;
}

SignalSafeFile::int_type SignalSafeFile::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
  }
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

int SignalSafeFile::sync() { return fd_ < 0 || write_buffer() ? 0 : -1; }

}  // namespace vorelix::common
