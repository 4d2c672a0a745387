#include "sweep/sweep_picture.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/temporary_files.h"
#include "sweep/sweep_error.h"

namespace vorelix::sweep {

std::string draw_sweep_picture(const Band& band, const SweepTable& table, double z0,
                               PlotFormat format, const std::string& title) {
  // gnuplot draws into a private file of the system's temporary directory,
  // under a name of this program's making; the bytes are read back and the
  // file removed (on a signal too: it is registered as a temporary file).
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/sweepXXXXXX";
  int slot = -1;
  {
    const common::TemporaryFileSignalsHeld held;
    const int fd = ::mkstemp(path.data());
    if (fd < 0) {
      throw SweepError{"cannot draw the plot: cannot create a file in " +
                       path.substr(0, path.rfind('/')) + ": " + std::strerror(errno)};
    }
    ::close(fd);
    slot = common::remember_temporary_file(path);
  }
  struct Cleanup {
    const std::string& path;
    int slot;
    ~Cleanup() {
      const common::TemporaryFileSignalsHeld held;
      ::unlink(path.c_str());
      common::forget_temporary_file(slot);
    }
  } cleanup{path, slot};
  run_gnuplot(plot_script(band, table, z0, format, path, title));
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.empty()) throw SweepError{"cannot draw the plot: gnuplot drew nothing"};
  return bytes;
}

}  // namespace vorelix::sweep
