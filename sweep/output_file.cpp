/*
 * Writes a file atomically through a temporary beside its target. The constructor creates the
 * temporary, write replaces its contents and may be called again, and commit renames it onto the
 * target. The destructor deletes the temporary unless commit has succeeded.
 */
#include "sweep/output_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "sweep/sweep_error.h"

namespace vorelix::sweep {

namespace {

SweepError failure(const std::string& action, const std::string& name) {
  // strerror reads errno, so this must be built right after the call that failed.
  return SweepError{"cannot " + action + " " + name + ": " + std::strerror(errno)};
}

}  // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  std::string pattern = target_ + ".tmpXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw failure("create", target_);
  // mkstemp makes the file private; the target gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  temporary_ = name.data();
}

OutputFile::~OutputFile() {
  if (!committed_) std::remove(temporary_.c_str());
}

void OutputFile::write(const std::string& contents) {
  std::ofstream file(temporary_, std::ios::binary | std::ios::trunc);
  file << contents;
  file.close();
  // The stream is checked after close so that a failure while flushing the buffered data is
  // reported too.
  if (!file) throw failure("write", target_);
}

void OutputFile::commit() {
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) throw failure("write", target_);
  committed_ = true;
}

}  // namespace vorelix::sweep
