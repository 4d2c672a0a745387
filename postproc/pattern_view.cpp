/*
 * Serves the pattern view. browse_pattern pages through the directions, ten rows a page, until the
 * user answers N. Each curve is then chosen as an angle against one pattern value. For kind D the
 * value is a dB gain; for other kinds it is a field component's magnitude or phase. fill_curve
 * copies one value per direction into the span given by select_curves.
 */
#include "postproc/pattern_view.h"

#include <algorithm>
#include <string>

#include "common/question.h"
#include "postproc/abscissa_question.h"
#include "postproc/answers.h"
#include "postproc/curve_rows.h"
#include "postproc/numbered_choice.h"

namespace vorelix::postproc {
using namespace common;

namespace {

void show_page(TextOut& out, const PostprocData& data, const Page& page) {
  out.end_line();
  out.text("                      RADIATION PATTERN DATA").end_line();
  out.end_line();
  // Kind D shows the five dB columns in free format; every other kind shows the radial distance
  // and header power, then masked fixed-width field columns.
  if (data.file_kind == 'D') {
    out.text("ZENITH").zone().text("AZIMUTH").zone().text("VERTICAL").zone().text("HORIZONTAL");
    out.zone().text("TOTAL").end_line();
    out.text("(THETA)").zone().text("(PHI)").zone().text("PATTERN (dB)").zone();
    out.text("PATTERN (dB)").zone().text("PATTERN (dB)").end_line();
    for (int i = page.first; i <= page.last; ++i) {
      const Direction& d = data.directions(i);
      out.number(d.theta).zone().number(d.phi).zone().number(d.vertical_db).zone();
      out.number(d.horizontal_db).zone().number(d.total_db).end_line();
    }
    return;
  }
  out.text("RADIAL DISTANCE = ").number(data.radial_distance).text(" METERS").end_line();
  out.text("POWER LEVEL = ").number(data.header_power).text(" WATTS").end_line();
  out.end_line();
  out.text(" ZENITH   AZIMUTH").zone().text("     E(THETA)  ").zone().text("      E(PHI)");
  out.end_line();
  out.text("(THETA)   (PHI)").zone().text("MAG(V/M)   PHASE(DEG)").zone();
  out.text("MAG(V/M)   PHASE(DEG)").end_line();
  for (int i = page.first; i <= page.last; ++i) {
    const Direction& d = data.directions(i);
    out.masked("###.##    ", d.theta).masked("###.##    ", d.phi);
    // Magnitudes use the exponent mask, so values of widely differing size keep their digits,
    // while angles and phases use fixed decimals.
    out.masked("       ##.###^^^^", d.e_theta_mag).masked("   ###.##   ", d.e_theta_phase);
    out.masked("       ##.###^^^^", d.e_phi_mag).masked("   ###.##", d.e_phi_phase);
    out.end_line();
  }
}

void browse_pattern(Console& console, const PostprocData& data) {
  Page page = first_page(data.item_count);
  for (;;) {
    show_page(console.out(), data, page);
    console.out().end_line();
    if (first_letter(ask_text(console, "DISPLAY MORE PATTERN DATA (Y/N) ")) == 'N') return;
    // The next page overlaps the last row of this one, and after the last page the display returns
    // to the first.
    page = next_page(page, data.item_count);
  }
}

// Which direction field a curve takes as ordinate.
enum class PatternValue {
  vertical_db,
  horizontal_db,
  total_db,
  e_theta_mag,
  e_theta_phase,
  e_phi_mag,
  e_phi_phase,
};

PatternValue ask_gain(Console& console) {
  for (;;) {
    console.out().end_line();
    // Only the first letter counts, so "Vert" and "V" are the same answer; any letter other than
    // V, H or T asks again.
    switch (first_letter(ask_text(console, "ORDINATE DATA (Vertical/Horizontal/Total) "))) {
      case 'V':
        return PatternValue::vertical_db;
      case 'H':
        return PatternValue::horizontal_db;
      case 'T':
        return PatternValue::total_db;
      default:
        break;
    }
  }
}

PatternValue ask_field_value(Console& console) {
  TextOut& out = console.out();
  for (;;) {
    out.end_line();
    out.text("ORDINATE DATA:    T = E-THETA COMPONENT").end_line();
    out.text("                  P = E-PHI COMPONENT").end_line();
    const char letter = first_letter(ask_text(console, "ENTER CHOICE OF COMPONENT (ET/EP) "));
    // The data type menu comes even after an unrecognized component letter, and the component
    // question then repeats.
    const int column = ask_numbered_choice(
        console, {"", "DATA TYPE:     1 - MAGINTUDE", "               2 - PHASE"}, "CHOICE:", 2);
    if (letter == 'T') return column == 1 ? PatternValue::e_theta_mag : PatternValue::e_theta_phase;
    if (letter == 'P') return column == 1 ? PatternValue::e_phi_mag : PatternValue::e_phi_phase;
  }
}

float value_of(const Direction& d, PatternValue v) {
  switch (v) {
    case PatternValue::vertical_db:
      return d.vertical_db;
    case PatternValue::horizontal_db:
      return d.horizontal_db;
    case PatternValue::total_db:
      return d.total_db;
    case PatternValue::e_theta_mag:
      return d.e_theta_mag;
    case PatternValue::e_theta_phase:
      return d.e_theta_phase;
    case PatternValue::e_phi_mag:
      return d.e_phi_mag;
    case PatternValue::e_phi_phase:
      return d.e_phi_phase;
  }
  // Reached only by a value outside the listed enumerators.
  return 0;
}

// As in the near-field view, direction i counts from 1 within each span, so every curve covers all
// item_count directions in file order.
void fill_curve(PostprocData& data, const CurveSpan& span, int axis, PatternValue value) {
  int i = 0;
  for (int r = span.first; r <= span.last; ++r) {
    const Direction& d = data.directions(++i);
    PlotRow& row = data.plot_rows(r);
    // Axis 1 takes the zenith angle theta, and any other answer the azimuth phi.
    row.abscissa = axis == 1 ? d.theta : d.phi;
    row.ordinate = value_of(d, value);
  }
}

}  // namespace

// A pattern of 25 directions starts at 1 to 10; one of 4 directions shows 1 to 4 on a single page.
Page first_page(int item_count) { return {1, std::min(10, item_count)}; }

Page next_page(const Page& page, int item_count) {
  // Once the page reaches the last direction, the next request starts again at the first page.
  if (page.last >= item_count) return first_page(item_count);
  // Starting at page.last repeats that direction: 1-10 is followed by 10-20, and with 25
  // directions, by 20-25.
  return {page.last, std::min(page.last + 10, item_count)};
}

void pattern_view(Console& console, PostprocData& data) {
  browse_pattern(console, data);
  select_curves(console, data, [&](const CurveSpan& span) {
    const int axis = ask_abscissa(console, "ABSCISSA DATA: (Theta/Phi) ", "TP");
    const PatternValue value = data.file_kind == 'D' ? ask_gain(console) : ask_field_value(console);
    fill_curve(data, span, axis, value);
  });
}

}  // namespace vorelix::postproc
