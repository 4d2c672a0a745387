#include "sweep/sweep_picture.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/temporary_files.h"
#include "sweep/sweep_error.h"

namespace vorelix::sweep {

std::string draw_sweep_picture(const Band& band, const SweepTable& table, double z0,
                               PlotFormat format, const std::string& title) {
  // gnuplot draws into a private directory of the system's temporary
  // directory, under a name of this program's making; the bytes are read
  // back and the directory removed.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/sweepXXXXXX";
  std::string picture_path;
  int slot = -1;
  {
    const common::TemporaryFileSignalsHeld held;
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw SweepError{"cannot draw the plot: cannot create a directory in " +
                       pattern.substr(0, pattern.rfind('/')) + ": " + std::strerror(errno)};
    }
    picture_path = pattern + "/picture";
    slot = common::remember_temporary_file(picture_path);
  }
  struct Cleanup {
    const std::string& directory;
    const std::string& picture;
    int slot;
    ~Cleanup() {
      const common::TemporaryFileSignalsHeld held;
      ::unlink(picture.c_str());
      ::rmdir(directory.c_str());
      common::forget_temporary_file(slot);
    }
  } cleanup{pattern, picture_path, slot};
  run_gnuplot(plot_script(band, table, z0, format, picture_path, title));
  std::ifstream file(picture_path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.empty()) throw SweepError{"cannot draw the plot: gnuplot drew nothing"};
  return bytes;
}

}  // namespace vorelix::sweep
