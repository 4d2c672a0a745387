// The view of a currents file: the rows of one wire at a time, then curves of
// one column of a wire's rows against the row position or the distance along
// the wire, ending in the plot data file.
#pragma once

#include "common/console.h"
#include "postproc/tables.h"

namespace vorelix::postproc {

// Runs the view on a loaded kind C file: browsing, curve selection, plot
// writer.  Fills data.plot_rows and the curve bookkeeping.  A further curve
// is refused (and the ADD MORE question asked again) when the plot table
// could not hold the longest wire's rows and a marker, or when 400 curves
// have been picked.
void currents_view(common::Console& console, PostprocData& data);

// The distance step between the rows of a wire of `length` metres with
// `row_count` rows: the rows run from end one to end two one segment apart,
// so the step is length / (row_count - 1); a single row gives 0.
float distance_step(float length, int row_count);

}  // namespace vorelix::postproc
