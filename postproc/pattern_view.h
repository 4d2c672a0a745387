// The view of a pattern file (kind D, gains in dB, or kind V, field
// strengths): ten directions a page, then curves of the zenith or azimuth
// angle of every direction against one pattern value, ending in the plot
// data file.
#pragma once

#include "common/console.h"
#include "postproc/tables.h"

namespace vorelix::postproc {

// The directions shown on one page.
struct Page {
  int first = 1;
  int last = 1;
};

// The first page, and the page after `page` for a pattern of item_count
// directions: each further page begins with the last direction of the page
// before (1-10, 10-20, 20-25), and after the last page the first comes again.
Page first_page(int item_count);
Page next_page(const Page& page, int item_count);

// Runs the view on a loaded kind D or V file.  A further curve is refused
// (and the ADD MORE question asked again) when it and its marker would not
// fit in the plot table.  The kind V data type answer is asked again until
// it lies between 1 and 2.
void pattern_view(common::Console& console, PostprocData& data);

}  // namespace vorelix::postproc
