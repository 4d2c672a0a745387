/*
 * Lets the user browse each wire's current from the analyzer results and pick curves, which
 * plot_writer then writes. currents_view resets the curve count and next_plot_row, then loops:
 * browse the wires and add a curve through select_curve. Then it either closes the rows with the
 * end marker and writes the plot, or, when another curve fits, places a separator row and goes
 * round again. select_curve takes one wire's rows, turns the chosen column into ordinates and the
 * pulse number or distance along the wire into abscissas, and stores them in consecutive plot rows
 * from next_plot_row.
 */
#include "postproc/currents_view.h"

#include <cmath>
#include <string>

#include "common/coordinate_range.h"
#include "common/question.h"
#include "postproc/answers.h"
#include "postproc/curve_rows.h"
#include "postproc/numbered_choice.h"
#include "postproc/plot_writer.h"

namespace vorelix::postproc {
using namespace common;

namespace {

void show_wire(TextOut& out, const PostprocData& data, int wire) {
  out.end_line();
  out.text("TOTAL POWER RADIATED = ").number(data.header_power).text(" WATTS").end_line();
  out.end_line();
  out.text("WIRE NUMBER ").integer(wire).text(":").end_line();
  out.text("REAL")
      .zone()
      .text("IMAGINARY")
      .zone()
      .text("MAGNITUDE")
      .zone()
      .text("PHASE")
      .end_line();
  out.text("(AMPS)")
      .zone()
      .text("(AMPS)")
      .zone()
      .text("(AMPS)")
      .zone()
      .text("(DEGREES)")
      .end_line();
  const WireRows& w = data.wire_rows(wire);
  // first_row and last_row are both inclusive.
  for (int r = w.first_row; r <= w.last_row; ++r) {
    const CurrentRow& row = data.current_rows(r);
    out.number(row.re).zone().number(row.im).zone().number(row.magnitude).zone();
    out.number(row.phase).end_line();
  }
}

// Shows the wires from wire 1, cyclically, until the user answers N.
void browse_wires(Console& console, const PostprocData& data) {
  int shown = 1;
  for (;;) {
    show_wire(console.out(), data, shown);
    console.out().end_line();
    if (first_letter(ask_text(console, "DISPLAY ANOTHER WIRE (Y/N) ")) == 'N') return;
    // Wraps from the last wire back to 1; any answer not starting with 'N' shows the next wire.
    shown = shown < data.item_count ? shown + 1 : 1;
  }
}

int ask_wire(Console& console, const PostprocData& data) {
  // A single wire is taken without asking.
  if (data.item_count == 1) return 1;
  TextOut& out = console.out();
  for (;;) {
    out.end_line();
    out.text("NUMBER OF WIRES = ").integer(data.item_count).end_line();
    out.end_line();
    const float answer = ask_real(console, "USE DATA FROM WHICH WIRE ");
    // With 3 wires, 2.4 gives wire 2 and 2.5 gives wire 3, while 0.6 and 3.2 ask again.
    if (in_range(answer, 1, static_cast<float>(data.item_count))) {
      // Rounding cannot leave the range: item_count is whole.
      return nearest_integer(answer);
    }
  }
}

int ask_data_column(Console& console) {
  return ask_numbered_choice(console,
                             {"", "DATA TYPE:  1 - REAL", "            2 - IMAGINARY",
                              "            3 - MAGNITUDE", "            4 - PHASE"},
                             "ENTER CHOICE ", 4);
}

int ask_abscissa_choice(Console& console) {
  return ask_numbered_choice(console,
                             {"", "ABSCISSA DATA:", "", "     1 - PULSE POSITION ON WIRE",
                              "     2 - DISTANCE (m) ALONG WIRE"},
                             "ENTER CHOICE ", 2);
}

// Asks for the two ends of the wire until they differ and lie in the
// coordinate range analyzer accepts; returns the length.
float ask_wire_length(Console& console, int wire) {
  TextOut& out = console.out();
  for (;;) {
    out.end_line();
    out.text("COORDINATES OF WIRE ").integer(wire).end_line();
    float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    ask(console, "     END1 (X,Y,Z) ", {real_item(x1), real_item(y1), real_item(z1)});
    ask(console, "     END2 (X,Y,Z) ", {real_item(x2), real_item(y2), real_item(z2)});
    bool accepted = true;
    for (const float c : {x1, y1, z1, x2, y2, z2}) accepted = accepted && coordinate_accepted(c);
    if (!accepted) {
      // The square of a longer wire's length would overflow.
      out.text(kCoordinateRangeMessage).end_line();
      continue;
    }
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float dz = z2 - z1;
    // Ends (0,0,0) and (3,4,0) give 25 and a length of 5.
    float squared = dx * dx + dy * dy;
    squared = squared + dz * dz;
    // Equal ends give 0 and ask again.
    if (squared > 0) return std::sqrt(squared);
    out.text("WIRE LENGTH = 0").end_line();
  }
}

// Columns 1 to 3 pick real, imaginary and magnitude; any other value gives the phase.
float column_value(const CurrentRow& row, int column) {
  switch (column) {
    case 1:
      return row.re;
    case 2:
      return row.im;
    case 3:
      return row.magnitude;
    default:
      return row.phase;
  }
}

// Adds one curve at data.next_plot_row.
void select_curve(Console& console, PostprocData& data) {
  TextOut& out = console.out();
  out.end_line();
  out.text("                     ++++ SELECT PLOT DATA ++++").end_line();
  out.end_line();
  out.text("ORDINATE DATA:").end_line();
  // The count is raised first, so the new curve's row count is stored under its own number.
  ++data.curve_count;
  const int wire = ask_wire(console, data);
  const WireRows& rows = data.wire_rows(wire);
  data.curve_rows(data.curve_count) = rows.row_count;
  const int column = ask_data_column(console);
  const int abscissa_choice = ask_abscissa_choice(console);

  float step = 1;
  // Distance spreads the wire length over the gaps between rows; pulse position keeps step 1,
  // numbering the rows 0, 1, 2, ...
  if (abscissa_choice == 2) step = distance_step(ask_wire_length(console, wire), rows.row_count);
  float abscissa = 0;
  for (int r = rows.first_row; r <= rows.last_row; ++r) {
    PlotRow& p = data.plot_rows(data.next_plot_row++);
    p.abscissa = abscissa;
    p.ordinate = column_value(data.current_rows(r), column);
    abscissa = abscissa + step;
  }
}

// The largest row count of all wires, because the room check runs before the next wire is chosen.
int longest_wire(const PostprocData& data) {
  int longest = 0;
  for (int w = 1; w <= data.item_count; ++w) {
    if (data.wire_rows(w).row_count > longest) longest = data.wire_rows(w).row_count;
  }
  return longest;
}

// Whether one more curve surely fits: after the separator at next_plot_row,
// the rows of the longest wire and the marker that follows them.
bool room_for_another_wire_curve(TextOut& out, const PostprocData& data) {
  if (data.curve_count >= kMaxCurves) {
    out.text("NO ROOM FOR ANOTHER CURVE: AT MOST " + std::to_string(kMaxCurves) + " CURVES");
    out.end_line();
    return false;
  }
  // With next_plot_row 40 and a longest wire of 9 rows, the curve ends at row 49 and its marker at
  // 50, which must not pass kMaxPlotRows.
  if (data.next_plot_row + longest_wire(data) + 1 > kMaxPlotRows) {
    out.text(kNoRoomForCurve).end_line();
    return false;
  }
  return true;
}

}  // namespace

// A length of 2 m over 5 rows gives 0.5, so the abscissas are 0, 0.5, 1, 1.5, 2; one row or fewer
// gives 0 rather than a division by zero.
float distance_step(float length, int row_count) {
  if (row_count <= 1) return 0;
  return length / static_cast<float>(row_count - 1);
}

void currents_view(Console& console, PostprocData& data) {
  // Each visit to the view starts an empty plot.
  data.curve_count = 0;
  data.next_plot_row = 1;
  TextOut& out = console.out();
  for (;;) {
    browse_wires(console, data);
    select_curve(console, data);
    for (;;) {
      out.end_line();
      const std::string answer =
          ask_text(console, "ADD MORE DATA FROM FILE " + data.result_file_name + " (Y/N)");
      if (first_letter(answer) == 'N') {
        // The end marker goes just after the last curve's rows, without advancing next_plot_row.
        data.plot_rows(data.next_plot_row) = {kEndAbscissa, kEndOrdinate};
        plot_writer(console, data);
        return;
      }
      // Without room the question repeats, so only an answer of N leaves the loop.
      if (room_for_another_wire_curve(out, data)) break;
    }
    // The separator divides this curve from the next; next_plot_row then points at the next
    // curve's first row.
    data.plot_rows(data.next_plot_row) = {kSeparatorAbscissa, kSeparatorOrdinate};
    ++data.next_plot_row;
  }
}

}  // namespace vorelix::postproc
