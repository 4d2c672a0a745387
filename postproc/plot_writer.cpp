/*
 * Ends every view: it asks the plot format, walks the filled plot rows to find the abscissa and
 * ordinate ranges, and shows them. For formats 1 and 2 it lets the user override the ranges. It
 * then asks for a file name the session may overwrite and writes the range line and every plot
 * row, markers included, through an OutputFile that is committed only after writing.
 */
#include "postproc/plot_writer.h"

#include <cmath>

#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/output_file.h"
#include "common/question.h"
#include "common/reserved_files.h"
#include "postproc/answers.h"

namespace vorelix::postproc {
using namespace common;

namespace {

// Each bound moves only outward, so a range starts from the kRangeStart sentinels and grows to
// cover every row passed in.
void update(PlotRanges& r, const PlotRow& row) {
  if (row.abscissa < r.abscissa_min) r.abscissa_min = row.abscissa;
  if (row.abscissa > r.abscissa_max) r.abscissa_max = row.abscissa;
  if (row.ordinate < r.ordinate_min) r.ordinate_min = row.ordinate;
  if (row.ordinate > r.ordinate_max) r.ordinate_max = row.ordinate;
}

// Format 2: the ordinate range gathered so far becomes the left-hand range
// and the ordinate range starts again for the next curve.
void move_to_left_side(PlotRanges& r) {
  r.left_min = r.ordinate_min;
  r.left_max = r.ordinate_max;
  r.ordinate_min = kRangeStart;
  r.ordinate_max = -kRangeStart;
}

int ask_plot_format(Console& console, const PostprocData& data) {
  TextOut& out = console.out();
  for (;;) {
    out.end_line();
    out.text("PLOT FORMAT:    1 - ONE ORDINATE SCALE").end_line();
    out.text("                2 - TWO ORDINATE SCALES").end_line();
    out.text("                3 - POLAR OR SMITH CHART").end_line();
    const float answer = ask_real(console, "ENTER CHOICE ");
    out.end_line();
    // Only the three whole numbers name a format.
    if (!in_range(answer, 1, 3) || answer != std::floor(answer)) continue;
    const int format = nearest_integer(answer);
    // The notice comes for every kind, but only kind C is checked against its actual curve count;
    // for other kinds the curve count is known only during the later walk.
    if (format == 2) out.text("--- TWO CURVES IS ASSUMED ---").end_line();
    if (data.file_kind == 'C' && format == 2 && data.curve_count != 2) {
      out.end_line();
      out.text("BUT, THERE ARE ").integer(data.curve_count).text(" CURVES").end_line();
      continue;
    }
    return format;
  }
}

void show_ranges(TextOut& out, int plot_format, const PlotRanges& r) {
  out.end_line();
  out.text(" ").zone().text("MINIMUM").zone().text("MAXIMUM").end_line();
  out.text("ABSCISSA").zone().number(r.abscissa_min).zone().number(r.abscissa_max).end_line();
  if (plot_format == 2) {
    out.text("ORDINATE").zone().number(r.left_min).zone().number(r.left_max).zone();
    out.text(" (LEFT SIDE)").end_line();
  }
  out.text("ORDINATE").zone().number(r.ordinate_min).zone().number(r.ordinate_max).end_line();
}

void change_ranges(Console& console, int plot_format, PlotRanges& r) {
  TextOut& out = console.out();
  out.end_line();
  // Any answer not starting with N, including an empty one, leads to new limits.
  if (first_letter(ask_text(console, "CHANGE ABSCISSA RANGE (Y/N) ")) != 'N') {
    r.abscissa_min = ask_real(console, "NEW LOWER LIMIT = ");
    r.abscissa_max = ask_real(console, "NEW UPPER LIMIT = ");
  }
  out.end_line();
  if (first_letter(ask_text(console, "CHANGE ORDINATE RANGE (Y/N) ")) != 'N') {
    // The left-hand limits are asked only for format 2, and before the right-hand ones, matching
    // the order in which show_ranges lists them.
    if (plot_format == 2) {
      r.left_min = ask_real(console, "NEW LOWER LIMIT (LEFT SIDE) = ");
      r.left_max = ask_real(console, "NEW UPPER LIMIT (LEFT SIDE) = ");
    }
    r.ordinate_min = ask_real(console, "NEW LOWER LIMIT = ");
    r.ordinate_max = ask_real(console, "NEW UPPER LIMIT = ");
  }
}

}  // namespace

std::string plot_file_refusal(const std::string& name, const PostprocData& data) {
  // The result file is refused as well as the printer spool and geometry deck, so the plot cannot
  // overwrite the file still being viewed.
  const ReservedFile reserved[] = {{data.result_file_name, "THE RESULT FILE BEING SHOWN"},
                                   printer_spool_reserved(),
                                   geometry_deck_reserved()};
  return reserved_file_message(name, reserved);
}

std::string ask_plot_file_name(Console& console, const PostprocData& data) {
  for (;;) {
    const std::string name =
        with_default_extension(ask_file_name(console, "PLOT DATA FILE (name.DAT) "), ".DAT");
    const std::string refused = plot_file_refusal(name, data);
    if (refused.empty()) return name;
    console.out().text(refused).end_line();
  }
}

PlotRanges find_plot_ranges(const PostprocData& data, int plot_format) {
  PlotRanges r;
  // Plot rows are 1-based; row counts both data rows and the marker row skipped after each curve.
  int row = 1;
  if (data.file_kind == 'C') {
    for (int c = 1; c <= data.curve_count; ++c) {
      for (int k = 1; k <= data.curve_rows(c); ++k) update(r, data.plot_rows(row++));
      // Format 2 moves each curve's range to the left side except after the last curve. With three
      // curves the left side ends as curve 2's range and the ordinate range as curve 3's.
      if (plot_format == 2 && c < data.curve_count) move_to_left_side(r);
      ++row;  // the marker row
    }
    // For kind C the last row comes from next_plot_row, which is set where the currents view fills
    // the table.
    r.last_plot_row = data.next_plot_row;
    return r;
  }
  int curves = 0;
  for (;;) {
    // The views always leave a marker after each curve inside the table;
    // the bound only keeps a broken table from being read past its end.
    if (row + data.item_count > kMaxPlotRows) break;
    for (int k = 1; k <= data.item_count; ++k) update(r, data.plot_rows(row++));
    ++curves;
    // Here row points at the curve's marker; the end row stops the walk, and a separator moves on
    // to the next curve.
    if (data.plot_rows(row).abscissa == kEndAbscissa) break;
    if (plot_format == 2) move_to_left_side(r);
    ++row;
  }
  // row is left on the end row's position: two curves of 5 rows give data in rows 1-5 and 7-11,
  // separator 6, end 12, so last_plot_row is 12.
  r.last_plot_row = row;
  // With one curve, move_to_left_side never ran, so both scales get the single curve's range.
  if (plot_format == 2 && curves == 1) {
    r.left_min = r.ordinate_min;
    r.left_max = r.ordinate_max;
  }
  return r;
}

void write_plot_rows(TextOut& file, const PostprocData& data, int plot_format,
                     const PlotRanges& r) {
  // Format 3 has no range line; the file begins directly with the rows.
  if (plot_format == 1 || plot_format == 2) {
    file.number(r.abscissa_min).text(",").number(r.abscissa_max).text(",");
    if (plot_format == 2) file.number(r.left_min).text(",").number(r.left_max).text(",");
    file.number(r.ordinate_min).text(",").number(r.ordinate_max).end_line();
  }
  // Marker rows are written like data rows, so the reader sees the separator and end values
  // between and after the curves.
  for (int row = 1; row <= r.last_plot_row; ++row) {
    const PlotRow& p = data.plot_rows(row);
    file.number(p.abscissa).text(",").number(p.ordinate).end_line();
  }
}

void plot_writer(Console& console, const PostprocData& data) {
  const int plot_format = ask_plot_format(console, data);
  PlotRanges ranges = find_plot_ranges(data, plot_format);
  show_ranges(console.out(), plot_format, ranges);
  // Polar and Smith chart plots keep the computed ranges without asking.
  if (plot_format != 3) change_ranges(console, plot_format, ranges);

  console.out().end_line();
  const std::string name = ask_plot_file_name(console, data);
  OutputFile output(name);
  // Lines end with carriage return and line feed, whatever the host's own line ending.
  TextOut file(output.stream(), "\r\n");
  write_plot_rows(file, data, plot_format, ranges);
  output.commit();
}

}  // namespace vorelix::postproc
