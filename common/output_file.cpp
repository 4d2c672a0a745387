#include "common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <streambuf>
#include <vector>

#include "common/fatal_error.h"
#include "common/file_identity.h"
#include "common/temporary_files.h"

namespace vorelix::common {

namespace fs = std::filesystem;

// A stream buffer on a file descriptor that keeps the reason of the first
// failed write: a full disk, a file-size limit (SIGXFSZ ignored) or a closed
// pipe (SIGPIPE ignored) fail the write(2), and nothing after it is written.
class OutputFile::Buffer final : public std::streambuf {
 public:
  explicit Buffer(int fd) : fd_(fd), space_(kCapacity) {
    setp(space_.data(), space_.data() + space_.size());
  }
  int error() const { return error_; }
  unsigned long long written() const { return written_; }
  bool drain() {
    const bool ok = write_all(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(space_.data(), space_.data() + space_.size());
    return ok;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (error_ != 0) return 0;
    const auto size = static_cast<std::size_t>(n);
    if (size > static_cast<std::size_t>(epptr() - pptr())) {
      if (!drain()) return 0;
      if (size >= space_.size()) return write_all(s, size) ? n : 0;
    }
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
  }
  int sync() override { return drain() ? 0 : -1; }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;

  bool write_all(const char* s, std::size_t n) {
    if (error_ != 0) return false;
    while (n > 0) {
      const ssize_t w = ::write(fd_, s, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      s += w;
      n -= static_cast<std::size_t>(w);
      written_ += static_cast<unsigned long long>(w);
    }
    return true;
  }

  int fd_;
  std::vector<char> space_;
  int error_ = 0;
  unsigned long long written_ = 0;
};

namespace {

FatalFileError error_for(std::string_view action, const std::string& name, int error) {
  errno = error;
  return file_error(action, name);
}

// The longest file name the directory takes; a name longer than it is
// refused before any work rather than at the rename.
long longest_name(const std::string& directory) {
  const long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  return limit > 0 ? limit : NAME_MAX;
}

// Creates ".vxXXXXXX" (six random characters) in `directory` with the
// permissions 0666 less the umask.  Returns the descriptor, or -1 with errno.
int create_temporary(const std::string& directory, std::string& path, int& slot) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".vx";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(pick)];
    path = directory.empty() ? name : directory + "/" + name;
    // Registered before it exists, with the signals held, so that no signal
    // can come between the creation and the registration.
    const TemporaryFileSignalsHeld held;
    slot = remember_temporary_file(path);
    if (slot < 0) {
      errno = EMFILE;
      return -1;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    const int error = errno;
    forget_temporary_file(slot);
    slot = -1;
    errno = error;
    if (error != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

bool names_standard_output(std::string_view name) { return name == "-" || name == "/dev/stdout"; }

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {
  if (names_standard_output(name_)) {
    kind_ = Kind::standard_output;
    fd_ = STDOUT_FILENO;
  } else {
    struct stat existing {};
    const bool found = ::stat(name_.c_str(), &existing) == 0;
    const int stat_error = found ? 0 : errno;
    if (found && !S_ISREG(existing.st_mode)) {
      kind_ = Kind::written_through;
      fd_ = ::open(name_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) throw error_for("create", name_, errno);
    } else {
      const bool exists = found;
      if (!exists && stat_error != ENOENT) throw error_for("create", name_, stat_error);
      if (exists) {
        // The file itself, wherever links lead (realpath also follows the
        // system's own links such as /proc/self/fd/N).
        char* real = ::realpath(name_.c_str(), nullptr);
        if (real == nullptr) throw error_for("create", name_, errno);
        target_ = real;
        std::free(real);
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
          throw error_for("create", name_, errno);
        }
      } else {
        target_ = through_links(name_).string();
      }
      const fs::path target_path(target_);
      const std::string directory = target_path.parent_path().string();
      const std::string file_name = target_path.filename().string();
      if (file_name.empty() || file_name == "." || file_name == "..") {
        throw error_for("create", name_, EISDIR);
      }
      if (static_cast<long>(file_name.size()) > longest_name(directory.empty() ? "." : directory)) {
        throw error_for("create", name_, ENAMETOOLONG);
      }
      fd_ = create_temporary(directory, temporary_, temporary_slot_);
      if (fd_ < 0) throw error_for("create", name_, errno);
      if (exists) {
        // Best effort: only root may give the file to another owner.
        if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) errno = 0;
        if (::fchmod(fd_, existing.st_mode & 07777) != 0) errno = 0;
      }
    }
  }
  buffer_ = std::make_unique<Buffer>(fd_);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

OutputFile::~OutputFile() {
  if (!finished_) discard();
}

void OutputFile::discard() {
  finished_ = true;
  if (kind_ != Kind::standard_output && fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (kind_ == Kind::replaced && !temporary_.empty()) {
    const TemporaryFileSignalsHeld held;
    ::unlink(temporary_.c_str());
    forget_temporary_file(temporary_slot_);
    temporary_slot_ = -1;
  }
}

void OutputFile::fail(int error) {
  discard();
  if (kind_ == Kind::standard_output) {
    throw FatalFileError{std::string("Cannot write standard output: ") + std::strerror(error)};
  }
  throw error_for("write", name_, error);
}

void OutputFile::check() {
  if (finished_) return;
  if (buffer_->error() != 0) fail(buffer_->error());
  if (!*stream_) fail(EIO);
}

void OutputFile::write(std::string_view bytes) {
  stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check();
}

void OutputFile::commit() {
  if (finished_) return;
  stream_->flush();
  buffer_->drain();
  check();
  if (kind_ == Kind::standard_output) {
    finished_ = true;
    return;
  }
  if (kind_ == Kind::replaced) {
    if (buffer_->written() == 0) {
      discard();
      throw FatalFileError{"Cannot write file " + name_ + ": nothing to write"};
    }
    // The data reaches the disk before the name does, so that a crash
    // leaves the old file or the new one, never a cut one.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) fail(errno);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail(errno);
  if (kind_ == Kind::replaced) {
    const TemporaryFileSignalsHeld held;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
    forget_temporary_file(temporary_slot_);
    temporary_slot_ = -1;
  }
  finished_ = true;
}

void write_output_file(const std::string& name, std::string_view bytes) {
  OutputFile file(name);
  file.write(bytes);
  file.commit();
}

}  // namespace vorelix::common
