/*
 * Runs the interactive near-field command. It first makes sure the currents are solved and stops
 * when the input power cannot serve as a scale. It then asks for E or H, a grid on the three axes,
 * a power level and an optional result file. compute_and_write_rows spreads the grid points over
 * threads, and each point's row comes from near_field_row. The write callback runs on the calling
 * thread and prints each row to the report, and to the file, in grid order. The file starts with a
 * header line and is flushed, closed and checked after the last point.
 */
#include "analyzer/fields/near_field_command.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "analyzer/fields/magnitude_phase.h"
#include "analyzer/fields/near_field.h"
#include "analyzer/fields/near_field_rows.h"
#include "analyzer/fields/row_blocks.h"
#include "analyzer/model/reserved_files.h"
#include "analyzer/solver/solve_currents.h"
#include "analyzer/model/dialogue_text.h"
#include "analyzer/model/entry_ranges.h"
#include "common/coordinate_range.h"
#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/question.h"
#include "common/text_out.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// The header of a near-field result file states the number of field points
// as a 16-bit integer.
inline constexpr std::int64_t kMaxFilePoints = 32767;

// One grid axis: the first coordinate in metres, the step between points and the number of points.
// The count is a 16-bit integer, so the product of three counts is taken in 64 bits at the
// command.
struct GridAxis {
  Real start = 0;
  Real step = 0;
  std::int16_t count = 1;
};

// The coordinate of grid index i (from 1), computed from the index.
Real grid_value(const GridAxis& axis, int i) {
  // Each coordinate is computed from its index rather than by adding steps, so rounding does not
  // build up along the axis. Example: start 0.5, step 0.1, i = 3 gives 0.7.
  return static_cast<Real>(i - 1) * axis.step + axis.start;
}

// The three numbers of one axis; a negative count, or a first or last point
// outside the coordinate range, is refused; a count of 0 becomes 1.
GridAxis ask_grid_axis(AnalyzerIo& io, char letter) {
  // Used both as the prompt and, when echoing, as the report line.
  const std::string text = std::string(1, letter) + "-COORDINATE (M): INITIAL,INCREMENT,NUMBER ";
  GridAxis axis;
  for (;;) {
    ask(io.console, "   " + text,
        {real_item(axis.start), real_item(axis.step), integer_item(axis.count)});
    if (axis.count < 0) {
      io.console.out().text("NUMBER OF POINTS CANNOT BE NEGATIVE").end_line();
    } else if (!coordinate_accepted(axis.start) ||
               !coordinate_accepted(grid_value(axis, axis.count == 0 ? 1 : axis.count))) {
      io.console.out().text(kCoordinateRangeMessage).end_line();
    } else {
      break;
    }
  }
  // A count of 0 is stored as 1 only after the answer is accepted, so the echo shows 1.
  if (axis.count == 0) axis.count = 1;
  if (io.echo()) {
    io.report.text(text).text(": ").number(axis.start).text(",").number(axis.step).text(",");
    io.report.integer(axis.count).end_line();
  }
  return axis;
}

// Asks again until the answer is exactly one of the two strings given; any other text is ignored.
std::string ask_letter(Console& console, std::string_view prompt, std::string_view a,
                       std::string_view b) {
  for (;;) {
    std::string answer = ask_text(console, prompt);
    if (answer == a || answer == b) return answer;
  }
}

// The result file of one command, open from the header to the last point.
struct ResultFile {
  std::string name;
  // Members are destroyed in reverse order, so out is destroyed before the stream it writes to.
  std::ofstream stream;
  std::unique_ptr<TextOut> out;
};

// One component line of the report and its line of the file; the numbers
// (scaled real, imaginary, magnitude, and the phase) come formatted.
void write_component(TextOut& report, TextOut* file, std::string_view label,
                     const std::array<FreeNumber, 4>& n) {
  // The report puts the four numbers at columns 15, 29, 43 and 57. A null file pointer means no
  // result file was asked for.
  report.text(label).zone();
  report.tab(15).number(n[0]);
  report.tab(29).number(n[1]);
  report.tab(43).number(n[2]);
  report.tab(57).number(n[3]).end_line();
  if (file != nullptr) {
    file->number(n[0]).text(",").number(n[1]).text(",");
    file->number(n[2]).text(",").number(n[3]).end_line();
  }
}

}  // namespace

void near_field_command(AnalyzerIo& io, Model& model, const Constants& constants,
                        Solution& solution) {
  TextOut& screen = io.console.out();
  TextOut& report = io.report;

  if (model.solution_state != SolutionState::currents_valid) {
    // A failed solve ends the command without a message from here.
    if (solve_currents(io, model, constants, solution) != SolveStatus::solved) return;
  }
  const Real total_power = solution.total_power;
  // The fields are scaled to a power level relative to the input power;
  // without a positive input power there is nothing to scale by.
  if (!(total_power > 0) || !std::isfinite(total_power) || total_power < kMinTotalPower) {
    const char* message = total_power > 0 && std::isfinite(total_power)
                              ? "TOTAL POWER BELOW 1E-30 WATTS - NO NEAR FIELDS COMPUTED"
                              : "TOTAL POWER IS NOT POSITIVE - NO NEAR FIELDS COMPUTED";
    screen.end_line().text(message).end_line();
    if (io.echo()) {
      report.text(" ").end_line();
      report.text(message).end_line();
    }
    return;
  }
  // Starts from the input power each time, so a level changed by an earlier command is not carried
  // over.
  solution.power_level = total_power;

  report.text(" ").end_line();
  report.text(constants.star_rule).text("    NEAR FIELDS     ").text(constants.star_rule).end_line();
  report.text(" ").end_line();

  const std::string field_kind =
      ask_letter(io.console, "ELECTRIC OR MAGNETIC NEAR FIELDS (E/H) ", "E", "H");
  const FieldKind kind = field_kind == "E" ? FieldKind::electric : FieldKind::magnetic;

  screen.end_line();
  screen.text("FIELD LOCATION(S):").end_line();
  const GridAxis x_axis = ask_grid_axis(io, 'X');
  const GridAxis y_axis = ask_grid_axis(io, 'Y');
  const GridAxis z_axis = ask_grid_axis(io, 'Z');

  screen.end_line();
  screen.text("PRESENT POWER LEVEL IS ").number(total_power).text(" WATTS").end_line();
  // Repeats until N. Each Y asks for a new level, and the last level entered wins. Any other
  // answer asks again.
  for (;;) {
    const std::string answer = ask_text(io.console, "CHANGE POWER LEVEL (Y/N) ");
    if (answer == "N") break;
    if (answer != "Y") continue;
    solution.power_level = ask_power_level(io.console);
    if (io.echo()) {
      report.text(" ").end_line();
      report.text("NEW POWER LEVEL (WATTS) = ").number(solution.power_level).end_line();
    }
  }
  // A level of zero or less falls back to the input power, so the scale's ratio is never negative.
  if (solution.power_level <= 0) solution.power_level = total_power;
  const Real power_level = solution.power_level;
  const Real field_scale = near_field_scale(model, constants, kind, power_level, total_power);

  // The product of three 16-bit counts can reach about 3.5e13, which fits in 64 bits but not in
  // 32.
  const std::int64_t point_count = std::int64_t{x_axis.count} * y_axis.count * z_axis.count;
  screen.end_line();
  std::unique_ptr<ResultFile> file;
  for (;;) {
    const std::string answer = ask_letter(io.console, "SAVE TO A FILE (Y/N) ", "Y", "N");
    if (answer == "N") break;
    // The file header holds the count as a 16-bit integer. A grid too large for it keeps the
    // question open until the answer is N.
    if (point_count > kMaxFilePoints) {
      screen.text("TOO MANY FIELD POINTS FOR A RESULT FILE (AT MOST 32767)").end_line();
      continue;
    }
    file = std::make_unique<ResultFile>();
    // Asks for a name until open_unless_reserved returns no refusal text; any refusal is shown on
    // screen first.
    for (;;) {
      file->name =
          with_default_extension(ask_file_name(io.console, "FILENAME (NAME.OUT)  "), ".OUT");
      const std::string refused = open_unless_reserved(
          file->stream, file->name, std::ios::binary | std::ios::out | std::ios::trunc,
          io.report_file);
      if (refused.empty()) break;
      screen.text(refused).end_line();
    }
    if (io.echo()) {
      report.text(" ").end_line();
      report.text("FILENAME (NAME.OUT) ").text(file->name).end_line();
    }
    if (!file->stream) throw file_error("create", file->name);
    // The file's lines end in carriage return and line feed.
    file->out = std::make_unique<TextOut>(file->stream, "\r\n");
    // The header line holds the point count, the power level and the field letter. The cast keeps
    // the count, since it was checked against 32767 above.
    file->out->integer(static_cast<std::int16_t>(point_count)).text(",").number(power_level);
    file->out->text(",").text(field_kind).end_line();
    break;
  }
  TextOut* file_out = file ? file->out.get() : nullptr;

  const std::string_view unit = kind == FieldKind::electric ? " V/M " : " AMPS/M ";
  const std::string_view heading =
      kind == FieldKind::electric ? "NEAR ELECTRIC FIELDS" : "NEAR MAGNETIC FIELDS";
  static constexpr std::string_view kLabels[3] = {"   X  ", "   Y  ", "   Z  "};

  // Grid points in the order of the report: x fastest, then y, then z.
  const NearFieldSources sources = near_field_sources(model);
  // The point index is split as ix fastest, then iy, then iz. Example with nx = 3 and ny = 2:
  // index 7 gives ix = 2, iy = 1, iz = 2, and (2-1) + (1-1)*3 + (2-1)*6 = 7.
  const std::int64_t nx = x_axis.count;
  const std::int64_t ny = y_axis.count;
  auto compute = [&](std::int64_t index) {
    const int ix = static_cast<int>(index % nx) + 1;
    const int iy = static_cast<int>(index / nx % ny) + 1;
    const int iz = static_cast<int>(index / (nx * ny)) + 1;
    const Vec3 point{grid_value(x_axis, ix), grid_value(y_axis, iy), grid_value(z_axis, iz)};
    return near_field_row(model, constants, solution, sources, kind, field_scale, point);
  };
  // The power is formatted once and repeated on every point's peak line in the file.
  const FreeNumber power_text = free_number(power_level);
  // Runs on the calling thread in index order. Each point writes one report block and five file
  // lines: three components, then peak with power, then the coordinates.
  auto write = [&](const NearFieldRow& row) {
    const NearFieldRow::Text& t = row.text;
    report.text(" ").end_line();
    report.text(constants.star_rule).text(heading).text(constants.star_rule).end_line();
    report.tab(10).text("FIELD POINT: ").text("X = ").number(t.x).text(" Y = ").number(t.y);
    report.text(" Z = ").number(t.z).end_line();
    report.text("  VECTOR").zone().text("REAL").zone().text("IMAGINARY").zone();
    report.text("MAGNITUDE").zone().text("PHASE").end_line();
    report.text(" COMPONENT  ").zone().text(unit).zone().text(unit).zone().text(unit).zone();
    report.text(" DEG").end_line();
    for (int axis = 0; axis < 3; ++axis) {
      write_component(report, file_out, kLabels[axis], t.component[axis]);
    }
    report.text("   MAXIMUM OR PEAK FIELD = ").number(t.peak).text(unit).end_line();
    if (file_out != nullptr) {
      file_out->number(t.peak).text(",").number(power_text).end_line();
      file_out->number(t.x).text(",").number(t.y).text(",").number(t.z).end_line();
    }
  };
  // compute runs on several threads at once and only reads the model, solution, sources and axes
  // captured by reference.
  compute_and_write_rows<NearFieldRow>(point_count, row_thread_count(), compute, write);

  if (file) {
    file->out->flush();
    file->stream.close();
    // The fail flag stays set once any earlier write has failed, so this check covers the whole
    // file.
    if (file->stream.fail()) throw file_error("write", file->name);
  }
}

}  // namespace vorelix::analyzer
