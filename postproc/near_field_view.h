// The view of a near-field file (kind E or H): one field point at a time,
// then curves of one coordinate of every point against one part of a field
// component or the peak field, ending in the plot data file.
#pragma once

#include "common/console.h"
#include "postproc/tables.h"

namespace vorelix::postproc {

// Runs the view on a loaded kind E or H file.  Curve n takes plot rows
// (n - 1) * (item_count + 1) + 1 onwards, its marker row after it.  A further
// curve is refused (and the ADD MORE question asked again) when it and its
// marker would not fit in the plot table.  The data type answer is asked
// again until it lies between 1 and 4.
void near_field_view(common::Console& console, PostprocData& data);

}  // namespace vorelix::postproc
