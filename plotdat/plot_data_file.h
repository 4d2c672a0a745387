// The reader of plot data files (name.DAT), the one place that knows their
// layout for reading; postproc/plot_writer.h writes them.
//
// A file is ASCII text, one "abscissa,ordinate" row per line (CR LF or LF),
// numbers in the programs' free format.  Format 1 starts with a range line of
// four numbers (xmin,xmax,ymin,ymax), format 2 with six (xmin,xmax,left min,
// left max,ymin,ymax), format 3 (polar) with a row.  Curves are split by the
// separator row 1.234,-1.234; the end row -1.234,-1.234 closes the file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorelix::plotdat {

// A file that is not plot data (or cannot be read); the message names the
// file, the line where it applies, and the reason.
struct NotPlotData {
  std::string message;
};

struct PlotPoint {
  double abscissa = 0;
  double ordinate = 0;
};

struct PlotData {
  std::string path;
  int plot_format = 1;
  std::vector<double> ranges;  // the range line: 4 numbers, 6, or none (format 3)
  std::vector<std::vector<PlotPoint>> curves;
};

// postproc holds at most 1600 rows; a file is read up to this many bytes,
// far above the largest it writes.
inline constexpr std::size_t kMaxPlotDataBytes = std::size_t{1} << 20;

// Checks `contents` as the plot data file `path` (used in the messages only).
// Throws NotPlotData: empty, not plain text, a line of the wrong number of
// fields, a field that is not a finite number, no end row at the end, a
// separator with no curve before it, no curve before the end row.
PlotData parse_plot_data(std::string_view contents, const std::string& path);

// Reads the file (at most kMaxPlotDataBytes; a longer one is refused) and
// parses it.  Throws NotPlotData.
PlotData read_plot_data(const std::string& path);

}  // namespace vorelix::plotdat
