// The one way the system's programs write an output file whose name the user
// gave: sweep's table and picture, postproc's plot data file, and every
// program added later.
//
// What happens to the name:
// - "-" and "/dev/stdout" are standard output.
// - A name that reaches an existing file that is not a regular file (a
//   device, a FIFO, or a symbolic link to one) is written through, as any
//   program's output to it would be; nothing is renamed over it.
// - A regular file, or a symbolic link to one, is replaced atomically: the
//   output goes to a temporary file with a short name (".vx" and six
//   characters) in the directory of the file finally reached, and is renamed
//   over that file only when it is complete, every write checked and the
//   data on disk.  A symbolic link is kept and its target replaced.  The new
//   file keeps the old one's permission bits (and its owner and group where
//   the system allows, for root); other hard links to the old file keep the
//   old contents.  A file the user may not write is refused as the system
//   would refuse opening it ("Permission denied"), even though its directory
//   would let it be renamed over; so is a file in a directory the user may
//   not write (the temporary file cannot be made there).
// - A name that reaches no file (a dangling link included: the file is made
//   where the link points) is created the same way, with the permissions
//   0666 less the umask.
// - An output that holds no byte never replaces or creates a file.
//
// The temporary file is removed on every ending the program controls: an
// error, a return without commit, and SIGINT, SIGTERM, SIGHUP and SIGQUIT
// (temporary_files.h).  SIGXFSZ and SIGPIPE are ignored by every program
// (platform.h), so a file-size limit or a closed pipe is a failed write that
// is reported like a full disk.
//
// Every failure throws FatalFileError, the message naming the file and the
// system's reason: "Cannot create file NAME: REASON", "Cannot write file
// NAME: REASON", or "Cannot write standard output: REASON".  Which names a
// program refuses (empty, control characters, reserved files) is checked
// before a file is opened: see file_names.h and reserved_files.h.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace vorelix::common {

// True for the names that mean standard output: "-" and "/dev/stdout".
bool names_standard_output(std::string_view name);

class OutputFile {
 public:
  // Opens the output for `name` (a temporary file, the file written through,
  // or standard output).  Throws FatalFileError "Cannot create file ...".
  explicit OutputFile(std::string name);
  // Without a commit: the temporary file is removed (a file written through
  // keeps what was written).
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& name() const { return name_; }
  bool is_standard_output() const { return kind_ == Kind::standard_output; }

  // The stream to write to.  A failed write sets its badbit and keeps the
  // system's reason; the next write() or commit() reports it.
  std::ostream& stream() { return *stream_; }
  // Writes `bytes` (text or a picture).  Throws FatalFileError when this or an
  // earlier write failed.
  void write(std::string_view bytes);
  // Throws FatalFileError when a write so far failed.
  void check();
  // Flushes, checks and makes the output final: the temporary file is
  // renamed over the target.  Throws FatalFileError; the temporary file is
  // gone afterwards either way.
  void commit();

 private:
  enum class Kind { standard_output, written_through, replaced };
  class Buffer;

  [[noreturn]] void fail(int error);
  void discard();

  std::string name_;
  Kind kind_ = Kind::replaced;
  std::string target_;     // replaced: the file renamed over
  std::string temporary_;  // replaced: the file written
  int temporary_slot_ = -1;
  int fd_ = -1;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  bool finished_ = false;
};

// The whole output at once, for contents made elsewhere (the bytes of a
// picture): opens, writes and commits.  Throws FatalFileError.
void write_output_file(const std::string& name, std::string_view bytes);

}  // namespace vorelix::common
