// Plot-row bookkeeping shared by the near-field and pattern views, whose
// curves all have one row per item of the file (field point or direction).
#pragma once

#include <functional>

#include "common/console.h"
#include "common/text_out.h"
#include "postproc/tables.h"

namespace vorelix::postproc {

inline constexpr const char* kNoRoomForCurve =
    "NO ROOM FOR ANOTHER CURVE: THE PLOT TABLE HOLDS 1600 ROWS";
static_assert(kMaxPlotRows == 1600, "the refusal names the plot table's capacity");

// The rows of the curve being filled: first and last data row.
struct CurveSpan {
  int first = 1;
  int last = 0;
};

// Whether a further curve of item_count rows and its marker fit after the
// marker row `marker_row`; writes the refusal line when they do not.
inline bool room_for_another_curve(common::TextOut& out, int marker_row, int item_count) {
  if (marker_row + item_count + 1 <= kMaxPlotRows) return true;
  out.text(kNoRoomForCurve).end_line();
  return false;
}

// Ends the curve whose marker row is `marker_row` by asking "ADD MORE DATA
// FROM FILE '<name>' (Y/N) ".  An answer beginning with N stores the end row
// and returns false; any other answer stores the separator and returns true
// once a further curve of item_count rows fits (otherwise the refusal is
// shown and the question comes again).
bool ask_for_another_curve(common::Console& console, PostprocData& data, int marker_row);

// The selection loop of the views whose curves have one row per item of the
// file: `pick_and_fill` asks for one curve and fills the rows of `span`;
// curves follow one another until the user wants no more, then the plot data
// file is written.
void select_curves(common::Console& console, PostprocData& data,
                   const std::function<void(const CurveSpan& span)>& pick_and_fill);

}  // namespace vorelix::postproc
