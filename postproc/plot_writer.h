// The last step of every view: the plot format, the ranges of the picked
// curves (shown, and changed on request) and the plot data file.  This is
// the one writer of plot data files; plotdat/plot_data_file.h is the one
// reader and describes the layout.
#pragma once

#include <string>

#include "common/console.h"
#include "common/text_out.h"
#include "postproc/tables.h"

namespace vorelix::postproc {
using namespace common;

// Minima start at kRangeStart and maxima at -kRangeStart; a range that no
// data row touches keeps them.
inline constexpr float kRangeStart = 9.99999882E+35f;

struct PlotRanges {
  float abscissa_min = kRangeStart;
  float abscissa_max = -kRangeStart;
  float ordinate_min = kRangeStart;  // format 2: the right-hand scale
  float ordinate_max = -kRangeStart;
  float left_min = kRangeStart;  // format 2: the left-hand scale
  float left_max = -kRangeStart;
  int last_plot_row = 0;  // the row holding the end row
};

// Walks the curves of data.plot_rows and forms the ranges for `plot_format`
// (1 one ordinate scale, 2 two scales, 3 polar or Smith chart).  A currents
// file (kind C) has data.curve_count curves of data.curve_rows(c) rows; any
// other kind has curves of data.item_count rows, the walk ending at the
// marker row whose abscissa is the end row's.  Each curve is followed by one
// marker row, which is skipped.  Format 2: the left-hand range is that of the
// last curve but one and the ordinate range that of the last; a single curve
// gives both scales its own range.
PlotRanges find_plot_ranges(const PostprocData& data, int plot_format);

// Writes the plot data file: the range line (format 1: four numbers; format
// 2: six; format 3: none), then rows 1 to ranges.last_plot_row, one
// "abscissa,ordinate" line each, numbers in free format.
void write_plot_rows(TextOut& file, const PostprocData& data, int plot_format,
                     const PlotRanges& ranges);

// The whole dialogue: format, ranges, file name, the file.  Throws
// FatalFileError when the plot data file cannot be created or written.
void plot_writer(Console& console, const PostprocData& data);

}  // namespace vorelix::postproc
