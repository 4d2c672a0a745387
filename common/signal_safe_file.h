// An output file whose buffered tail is written out when SIGINT or SIGTERM
// ends the program, and which can be locked against other processes.
//
// The report of a run goes through such a file: a run interrupted by the
// user or stopped by the system keeps every line it wrote up to the signal,
// and two runs printing to one spool file take turns instead of tearing each
// other's lines.  The buffer is a fixed array filled by the program and read
// by the signal handler through an atomic length, and the handler only calls
// write(), signal() and raise(), so it is safe to run at any point.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <ios>
#include <streambuf>
#include <string>

namespace vorelix::common {

class SignalSafeFile final : public std::streambuf {
 public:
  SignalSafeFile() = default;
  ~SignalSafeFile() override;
  SignalSafeFile(const SignalSafeFile&) = delete;
  SignalSafeFile& operator=(const SignalSafeFile&) = delete;

  // Opens `name` for writing, created when absent: emptied first, or
  // appended to when `mode` holds std::ios::app.  Returns false with errno
  // set when the system refuses.
  bool open(const std::string& name, std::ios::openmode mode);
  bool is_open() const { return fd_ >= 0; }

  // Takes an exclusive lock on the file (flock).  When another process holds
  // it, `waiting` is called once and the call waits until the lock is free.
  // Returns false with errno set when the system refuses the lock.
  bool lock(const std::function<void()>& waiting);

  // Makes this the file written out when SIGINT or SIGTERM arrives; after
  // writing it the signal ends the program as it would have.  A signal the
  // program was started with ignored stays ignored.  One file at a time.
  void flush_on_termination_signals();

  // Writes the buffer out and closes the file (which frees the lock).
  // Returns false with errno set when a write or the close failed.
  bool close();

 protected:
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  friend void write_out_on_signal(int signal_number);

  bool write_buffer();
  bool write_through(const char* data, std::size_t count, bool from_buffer);

  static constexpr std::size_t kCapacity = 8192;
  int fd_ = -1;
  std::array<char, kCapacity> buffer_{};
  // The bytes of buffer_ ready to be written, read by the signal handler.
  std::atomic<std::size_t> used_{0};
  // 0 idle, 1 the program is writing to the file, 2 the handler is.
  std::atomic<int> writer_{0};
  // A signal that arrived while the program was writing, raised again after.
  std::atomic<int> pending_signal_{0};
};

}  // namespace vorelix::common
