/*
 * Runs the curve-by-curve selection of the near-field and pattern views. select_curves hands
 * pick_and_fill a span of item_count rows. ask_for_another_curve then writes the marker row after
 * that span, either the end row or a separator. The loop then either opens the next span just past
 * the separator or passes the finished table to plot_writer.
 */
#include "postproc/curve_rows.h"

#include <string>

#include "common/question.h"
#include "postproc/answers.h"
#include "postproc/plot_writer.h"

namespace vorelix::postproc {
using namespace common;

bool ask_for_another_curve(Console& console, PostprocData& data, int marker_row) {
  TextOut& out = console.out();
  for (;;) {
    out.end_line();
    const std::string answer =
        ask_text(console, "ADD MORE DATA FROM FILE '" + data.result_file_name + "' (Y/N) ");
    if (first_letter(answer) == 'N') {
      data.plot_rows(marker_row) = {kEndAbscissa, kEndOrdinate};
      return false;
    }
    // The marker row is still unwritten while the refusal repeats, so refusing costs nothing, and
    // the user can still answer N to close the table.
    if (room_for_another_curve(out, marker_row, data.item_count)) break;
  }
  data.plot_rows(marker_row) = {kSeparatorAbscissa, kSeparatorOrdinate};
  return true;
}

void select_curves(Console& console, PostprocData& data,
                   const std::function<void(const CurveSpan& span)>& pick_and_fill) {
  CurveSpan span{1, data.item_count};
  for (;;) {
    pick_and_fill(span);
    const int marker = span.last + 1;
    if (!ask_for_another_curve(console, data, marker)) {
      plot_writer(console, data);
      return;
    }
    // With item_count 5, the first curve fills rows 1 to 5 and its marker is row 6, so the second
    // span is rows 7 to 11 and its marker row 12.
    span = {marker + 1, marker + data.item_count};
  }
}

}  // namespace vorelix::postproc
