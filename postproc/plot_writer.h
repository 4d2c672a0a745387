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

// Why `name` may not take the plot data: it is the geometry deck, the printer
// spool or the result file being shown (data.result_file_name), compared as
// files, so that none of them is lost to a plot.  The refusal is the line
// shown ("VORELIX.INP IS THE GEOMETRY DECK - TYPE ANOTHER NAME"); empty when
// the name may be written.
std::string plot_file_refusal(const std::string& name, const PostprocData& data);

// Asks "PLOT DATA FILE (name.DAT) " (".DAT" appended as for every typed
// name) until the answer names a file that may be written.
std::string ask_plot_file_name(Console& console, const PostprocData& data);

// The whole dialogue: format, ranges, file name, the file.  The file is
// written through the output-file layer (common/output_file.h): an existing
// file is replaced only once the new one is complete.  Throws FatalFileError
// when the plot data file cannot be created or written.
void plot_writer(Console& console, const PostprocData& data);

}  // namespace vorelix::postproc
