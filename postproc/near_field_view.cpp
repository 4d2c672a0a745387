/*
 * Serves the near-field view. browse_points shows one field point at a time, cycling through them
 * until the user answers N. Each curve is then chosen by an abscissa letter, a component letter
 * and a data type. fill_curve copies one value per field point into the span that select_curves
 * assigns.
 */
#include "postproc/near_field_view.h"

#include <string>

#include "common/question.h"
#include "postproc/abscissa_question.h"
#include "postproc/answers.h"
#include "postproc/curve_rows.h"
#include "postproc/numbered_choice.h"

namespace vorelix::postproc {
using namespace common;

namespace {

void show_point(TextOut& out, const PostprocData& data, int index) {
  const FieldPoint& p = data.field_points(index);
  // Kinds E and H share the layout; only the unit text differs, electric for E and magnetic for
  // every other kind reaching here.
  const bool electric = data.file_kind == 'E';
  const char* unit = electric ? "(V/M)" : "(AMPS/M)";
  out.end_line();
  out.text("                    *** NEAR FIELD DATA FROM FILE '").text(data.result_file_name);
  out.text("' ***").end_line();
  out.end_line();
  out.text("             FIELD POINT: X = ").number(p.x).text(", Y = ").number(p.y);
  out.text(", Z = ").number(p.z).end_line();
  out.text("VECTOR").zone().text("REAL").zone().text("IMAGINARY").zone().text("MAGNITUDE");
  out.zone().text("PHASE").end_line();
  out.text("COMPONENT").zone().text(unit).zone().text(unit).zone().text(unit).zone();
  out.text("(DEG)").end_line();
  static const char* const kAxes[] = {"X", "Y", "Z"};
  for (int a = 0; a < 3; ++a) {
    out.text(kAxes[a]);
    // The four values of a component fill the REAL, IMAGINARY, MAGNITUDE and PHASE columns in that
    // order, so column index 0 to 3 in Ordinate means the same parts.
    for (float value : p.component[static_cast<std::size_t>(a)]) out.zone().number(value);
    out.end_line();
  }
  out.text("MAXIMUN OR PEAK FIELD = ").number(p.peak).text(electric ? " V/M" : " AMPS/M");
  out.end_line();
  out.text("RADIATED POWER = ").number(p.power).text(" WATTS").end_line();
}

void browse_points(Console& console, const PostprocData& data) {
  int shown = 1;
  for (;;) {
    show_point(console.out(), data, shown);
    console.out().end_line();
    if (first_letter(ask_text(console, "DISPLAY ANOTHER FIELD POINT (Y/N) ")) == 'N') return;
    shown = shown < data.item_count ? shown + 1 : 1;
  }
}

int ask_data_type(Console& console) {
  return ask_numbered_choice(console,
                             {"DATA TYPE:", "      1 - REAL", "      2 - IMAGINARY",
                              "      3 - MAGNITUDE", "      4 - PHASE"},
                             "CHOICE:", 4);
}

// The ordinate of a curve: the peak (component -1) or part `column` (0 to 3)
// of component 0 x, 1 y, 2 z.
struct Ordinate {
  int component = -1;
  int column = 0;
};

Ordinate ask_ordinate(Console& console) {
  TextOut& out = console.out();
  for (;;) {
    out.end_line();
    out.text("ORDINATE DATA:    X = X-COMPONENT").end_line();
    out.text("                  Y = Y-COMPONENT").end_line();
    out.text("                  Z = Z-COMPONENT").end_line();
    out.text("                  P = MAXIMUM OR PEAK VALUE").end_line();
    const char letter =
        first_letter(ask_text(console, "ENTER CHOICE OF FIELD COMPONENT (X/Y/Z/P) "));
    // The default Ordinate has component -1, which fill_curve reads as the peak field; no data
    // type is asked for the peak.
    if (letter == 'P') return {};
    // The data type is asked before the letter is checked, so an unknown letter still goes through
    // the data type menu before the component question returns.
    const int column = ask_data_type(console) - 1;
    switch (letter) {
      case 'X':
        return {0, column};
      case 'Y':
        return {1, column};
      case 'Z':
        return {2, column};
      default:
        break;  // the component question comes again
    }
  }
}

// The point index i runs from 1 whatever the span's first row, so in a span of rows 7 to 11, row 7
// takes point 1 and row 11 point 5; the span must hold exactly item_count rows.
void fill_curve(PostprocData& data, const CurveSpan& span, int axis, const Ordinate& ordinate) {
  int i = 0;
  for (int r = span.first; r <= span.last; ++r) {
    const FieldPoint& p = data.field_points(++i);
    PlotRow& row = data.plot_rows(r);
    // Axis 1 picks x, 2 picks y, and any other value picks z.
    row.abscissa = axis == 1 ? p.x : axis == 2 ? p.y : p.z;
    row.ordinate = ordinate.component < 0
                       ? p.peak
                       : p.component[static_cast<std::size_t>(ordinate.component)]
                                    [static_cast<std::size_t>(ordinate.column)];
  }
}

}  // namespace

void near_field_view(Console& console, PostprocData& data) {
  browse_points(console, data);
  select_curves(console, data, [&](const CurveSpan& span) {
    const int axis = ask_abscissa(console, "ABSCISSA DATA (X/Y/Z) ", "XYZ");
    const Ordinate ordinate = ask_ordinate(console);
    fill_curve(data, span, axis, ordinate);
  });
}

}  // namespace vorelix::postproc
