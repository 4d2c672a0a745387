// The command line of plotdat: the plot data files, the picture, and the
// texts and choices of the drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorelix::plotdat {

inline constexpr const char* kUsage =
    "usage: plotdat [options] FILE.DAT [MORE.DAT ...] [OUT.png | OUT.svg]";

// The picture size is bounded: gnuplot would otherwise draw pictures of
// gigabytes.
inline constexpr int kMinPictureSide = 100;
inline constexpr int kMaxPictureSide = 8000;

struct PlotdatOptions {
  std::vector<std::string> inputs;
  std::string output;  // ends in .png or .svg (any letter case)
  std::optional<std::string> title, xlabel, ylabel, y2label;
  std::vector<std::string> legends;
  bool zenith = false;
  bool mirror = false;
  bool phase = false;
  bool db = false;
  bool linear = false;
  std::optional<double> floor;
  std::optional<std::pair<int, int>> size;
  bool help = false;
};

// A wrong command line; `message` says what is wrong (exit status 2).
struct UsageError {
  std::string message;
};

// Options may come before, between or after the names, as "--title TEXT" or
// "--title=TEXT"; "--" ends the options.  The last name is the picture when
// there are two or more and it ends in .png or .svg; otherwise the picture is
// the first file's name with its extension replaced by .png.  Throws
// UsageError.
PlotdatOptions parse_plotdat_options(const std::vector<std::string>& args);

// The text of --help.
std::string plotdat_help();

}  // namespace vorelix::plotdat
