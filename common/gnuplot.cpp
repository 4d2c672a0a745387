/*
 * Runs gnuplot without a shell and returns the picture it writes. Interrupt and termination
 * signals are held first. A private temporary directory then receives the data files, the script
 * and an empty messages file. gnuplot is spawned with the script file as standard input, a pipe as
 * standard output and the messages file as standard error. The picture is read from the pipe up to
 * a size bound, the child is waited for, and each failure becomes a GnuplotError carrying the last
 * of gnuplot's messages.
 */
#include "common/gnuplot.h"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/file_names.h"

// The program's environment, passed unchanged to gnuplot by posix_spawnp.
extern char** environ;

namespace vorelix::common {

namespace {

// A picture larger than this is taken as a runaway (a size of thousands of
// pixels each way); gnuplot is stopped and the picture refused.
constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;
// Of gnuplot's messages, the last this many bytes are shown.
constexpr std::size_t kMaxMessageBytes = 4096;

std::string reason(int error) { return std::strerror(error); }

// A descriptor closed when the object goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes the descriptor held so far, if any, before taking the new one; a negative value means
  // none.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Interrupt and termination signals are held back while the temporary
// directory exists, so that no ending the program controls leaves it behind;
// they take effect when the object goes, after the directory is removed.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    // Blocks only in the calling thread, and keeps the mask in force before the block so it can be
    // restored and handed to the child.
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  // Restoring the mask delivers any signal that arrived while held.
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

// A directory of the program's own under the system's temporary directory,
// removed with everything in it when the object goes.
class PrivateDirectory {
 public:
  PrivateDirectory() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    // Falls back to /tmp when the system's temporary directory cannot be determined.
    if (error) base = "/tmp";
    std::string pattern = (base / "vorelix-plot-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the directory readable only by its owner,
    // so pattern becomes the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw GnuplotError{"cannot create a temporary directory in " + base.string() + ": " +
                         reason(errno)};
    }
    path_ = pattern;
  }
  ~PrivateDirectory() {
    std::error_code ignored;
    // Errors are ignored because a destructor must not throw.
    std::filesystem::remove_all(path_, ignored);
  }
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void write_whole(const std::filesystem::path& path, const std::string& contents) {
  // O_EXCL makes a file that is already present an error instead of writing through it.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) throw GnuplotError{"cannot create a temporary file: " + reason(errno)};
  std::size_t done = 0;
  // Loops because write may take only part of the buffer; EINTR is retried, and any other failure,
  // or a write of zero bytes, throws.
  while (done < contents.size()) {
    const ssize_t n = ::write(fd.get(), contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw GnuplotError{"cannot write a temporary file: " + reason(errno)};
    done += static_cast<std::size_t>(n);
  }
}

// The last kMaxMessageBytes of gnuplot's messages, without the final line end.
std::string messages_in(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "";
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, n);
    // Keeps memory bounded on long output: once past 8192 bytes the text is cut to its last 4096,
    // so at most 4096 plus one buffer is held.
    if (text.size() > 2 * kMaxMessageBytes) text.erase(0, text.size() - kMaxMessageBytes);
  }
  std::fclose(file);
  if (text.size() > kMaxMessageBytes) text.erase(0, text.size() - kMaxMessageBytes);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string with_messages(std::string message, const std::string& messages) {
  // An unreadable or empty messages file leaves the reason alone, without a trailing colon.
  if (!messages.empty()) message += ":\n" + messages;
  return message;
}

// Spawn settings: the child starts in `directory` with the given standard
// descriptors, the signal mask the program had and default signal actions.
class SpawnSettings {
 public:
  SpawnSettings(const std::filesystem::path& directory, int in, int out, int err,
                const sigset_t& mask) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
    // dup2 onto 0, 1 and 2 clears close-on-exec on the copies, so only these three reach gnuplot
    // while the O_CLOEXEC originals close at exec.
    posix_spawn_file_actions_adddup2(&actions_, in, 0);
    posix_spawn_file_actions_adddup2(&actions_, out, 1);
    posix_spawn_file_actions_adddup2(&actions_, err, 2);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, s);
    // Ignored signals stay ignored across exec, so SIGPIPE and the others are reset to their
    // defaults for gnuplot.
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    // The child gets the mask from before HeldSignals, so gnuplot itself can still be interrupted.
    posix_spawnattr_setsigmask(&attributes_, &mask);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

int wait_for(pid_t pid) {
  int status = 0;
  // Retries on EINTR; any other failure returns -1 with errno set.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// Reads the picture from `fd` until gnuplot closes it.  Returns false when
// the picture grows past kMaxPictureBytes.
bool read_picture(int fd, std::string& picture, int& read_error) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read_error = errno;
      // A read error still counts as within the bound; the caller reports it after checking
      // gnuplot's ending.
      return true;
    }
    if (n == 0) return true;
    // Stops before appending past 268435456 bytes and leaves the rest unread.
    if (picture.size() + static_cast<std::size_t>(n) > kMaxPictureBytes) return false;
    picture.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string ending_of(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    const char* name = strsignal(signal);
    // strsignal may return null, hence the fallback text.
    return "gnuplot was ended by signal " + std::to_string(signal) + " (" +
           (name != nullptr ? name : "unknown signal") + ")";
  }
  return "gnuplot failed with exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

std::string gnuplot_text(std::string_view text, std::string_view what) {
  if (has_control_character(text)) {
    throw GnuplotError{std::string(what) +
                       ": the text holds a control character (a line end, a tab or another); "
                       "such texts are not drawn"};
  }
  std::string literal = "'";
  for (char c : text) {
    literal += c;
    // Doubling the quote makes It's into 'It''s'.
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

std::string gnuplot_number(double value) {
  if (!std::isfinite(value)) return "NaN";
  char buffer[32];
  // Seventeen significant digits let any finite double be read back exactly.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string gnuplot_data_file(std::size_t index) {
  // Must match the names run_gnuplot writes, data0.txt, data1.txt and so on.
  return "'data" + std::to_string(index) + ".txt'";
}

std::string run_gnuplot(const std::string& script, const std::vector<std::string>& data_files) {
  // Declared before the directory so the directory is destroyed first and held signals take effect
  // only after its removal.
  const HeldSignals held;
  const PrivateDirectory directory;
  for (std::size_t i = 0; i < data_files.size(); ++i) {
    write_whole(directory.path() / ("data" + std::to_string(i) + ".txt"), data_files[i]);
  }
  const std::filesystem::path script_path = directory.path() / "script.gp";
  const std::filesystem::path messages_path = directory.path() / "messages.txt";
  write_whole(script_path, script);
  // Created empty here because the open below uses O_APPEND without O_CREAT.
  write_whole(messages_path, "");

  // With the script in a file, the parent reads a single pipe and never blocks writing to gnuplot
  // while gnuplot blocks writing the picture.
  Descriptor in(::open(script_path.c_str(), O_RDONLY | O_CLOEXEC));
  Descriptor err(::open(messages_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  if (in.get() < 0 || err.get() < 0) {
    throw GnuplotError{"cannot open a temporary file: " + reason(errno)};
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw GnuplotError{"cannot make a pipe: " + reason(errno)};
  Descriptor read_end(ends[0]), write_end(ends[1]);

  pid_t pid = 0;
  {
    const SpawnSettings settings(directory.path(), in.get(), write_end.get(), err.get(),
                                 held.previous());
    char program[] = "gnuplot";
    char* argv[] = {program, nullptr};
    const int failed =
        ::posix_spawnp(&pid, program, settings.actions(), settings.attributes(), argv, environ);
    // posix_spawnp returns the error number; ENOENT means no gnuplot on the search path.
    if (failed == ENOENT) {
      throw GnuplotError{
          "gnuplot not found: install the Debian package gnuplot-nox (apt-get install "
          "gnuplot-nox)"};
    }
    if (failed != 0) throw GnuplotError{"cannot start gnuplot: " + reason(failed)};
  }
  // The parent must drop its write end, or the read would never see end of file after gnuplot
  // exits.
  write_end.reset();

  std::string picture;
  int read_error = 0;
  const bool bounded = read_picture(read_end.get(), picture, read_error);
  // Past the bound gnuplot is killed, so it does not go on drawing into a pipe nobody reads.
  if (!bounded) ::kill(pid, SIGKILL);
  read_end.reset();
  // Waiting before reading the messages makes sure gnuplot has finished writing them.
  const int status = wait_for(pid);
  const std::string messages = messages_in(messages_path);

  // The size bound is reported first, then a failed wait, then gnuplot's ending, then a read
  // error, then an empty picture.
  if (!bounded) {
    throw GnuplotError{"the picture is larger than " + std::to_string(kMaxPictureBytes >> 20) +
                       " MB: not written"};
  }
  if (status == -1) throw GnuplotError{"cannot wait for gnuplot: " + reason(errno)};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw GnuplotError{with_messages(ending_of(status), messages)};
  }
  if (read_error != 0) {
    throw GnuplotError{"cannot read the picture from gnuplot: " + reason(read_error)};
  }
  if (picture.empty()) throw GnuplotError{with_messages("gnuplot drew no picture", messages)};
  return picture;
}

}  // namespace vorelix::common
