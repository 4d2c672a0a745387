/*
 * Computes near electric or magnetic fields on a rectangular grid of points and writes one block
 * per point to the report and, when asked, to a result file. It checks the input power first, then
 * asks the field kind, the three grid axes and any power-level change, and derives the field scale
 * from them. The file question comes only then, and a Y is refused while the grid has more points
 * than the 16-bit header can state. Points are handled by index through compute_and_write_rows: a
 * compute lambda maps an index to a grid point and its row, and a write lambda prints each row.
 */
#include "analyzer/commands/near_field_command.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "analyzer/commands/power_level.h"
#include "analyzer/commands/result_file.h"
#include "analyzer/dialogues/entry_ranges.h"
#include "analyzer/fields/magnitude_phase.h"
#include "analyzer/fields/near_field.h"
#include "analyzer/fields/near_field_rows.h"
#include "analyzer/fields/row_blocks.h"
#include "common/coordinate_range.h"
#include "common/file_names.h"
#include "common/question.h"
#include "common/text_out.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// The header of a near-field result file states the number of field points
// as a 16-bit integer.
inline constexpr std::int64_t kMaxFilePoints = 32767;

// One axis of the grid: first coordinate, spacing and point count; the count is 16-bit and
// defaults to 1, so an unset axis is a single point at start.
struct GridAxis {
  Real start = 0;
  Real step = 0;
  std::int16_t count = 1;
};

// The coordinate of grid index i (from 1), computed from the index.
Real grid_value(const GridAxis& axis, int i) {
  // Index 1 gives start; e.g. start 0.5, step 0.25, i = 3 gives 2 * 0.25 + 0.5 = 1.0.
  return static_cast<Real>(i - 1) * axis.step + axis.start;
}

// The three numbers of one axis; a negative count, or a first or last point
// outside the coordinate range, is refused; a count of 0 becomes 1.
GridAxis ask_grid_axis(AnalyzerIo& io, char letter) {
  const std::string text = std::string(1, letter) + "-COORDINATE (M): INITIAL,INCREMENT,NUMBER ";
  GridAxis axis;
  // Asks again until the count is not negative and both the first and the last point pass
  // coordinate_accepted; a count of 0 is checked as the single point at start.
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
  // Set to 1 only after the check, so both the echo and the caller see 1 for an entry of 0.
  if (axis.count == 0) axis.count = 1;
  if (io.echo()) {
    io.report.text(text).text(": ").number(axis.start).text(",").number(axis.step).text(",");
    io.report.integer(axis.count).end_line();
  }
  return axis;
}

// The near-field file's name gets ".OUT" by the rule of the other typed file
// names (with_default_extension): ".AB" stays as typed.
std::string near_field_file_name(std::string_view answer) {
  return with_default_extension(answer, ".OUT");
}

// One component line of the report and its line of the file; the numbers
// (scaled real, imaginary, magnitude, and the phase) come formatted.
void write_component(TextOut& report, TextOut* file, std::string_view label,
                     const std::array<FreeNumber, 4>& n) {
  // The report gets the four numbers at fixed tab stops; an open file gets the same four
  // comma-separated on one line.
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

void near_field_command(AnalyzerIo& io, const Model& model, const Constants& constants,
                        const Solution& solution) {
  TextOut& screen = io.console.out();
  TextOut& report = io.report;

  const Real total_power = solution.total_power;
  // The fields are scaled to a power level relative to the input power.
  if (!total_power_usable(io, total_power, "NEAR FIELDS")) return;
  // Starts at the input power, so with no change the scale uses total_power.
  Real power_level = total_power;

  report.text(" ").end_line();
  report.text(constants.star_rule)
      .text("    NEAR FIELDS     ")
      .text(constants.star_rule)
      .end_line();
  report.text(" ").end_line();

  const char field_kind = ask_one_of(io.console, "ELECTRIC OR MAGNETIC NEAR FIELDS (E/H) ", "EH");
  const FieldKind kind = field_kind == 'E' ? FieldKind::electric : FieldKind::magnetic;

  screen.end_line();
  screen.text("FIELD LOCATION(S):").end_line();
  const GridAxis x_axis = ask_grid_axis(io, 'X');
  const GridAxis y_axis = ask_grid_axis(io, 'Y');
  const GridAxis z_axis = ask_grid_axis(io, 'Z');

  screen.end_line();
  screen.text("PRESENT POWER LEVEL IS ").number(total_power).text(" WATTS").end_line();
  // A level not above 0 comes back as total_power, so field_scale always gets a positive level.
  power_level =
      ask_power_level_changes(io, power_level, total_power, {"NEW POWER LEVEL (WATTS) = ", true});
  const Real field_scale = near_field_scale(model, constants, kind, power_level, total_power);

  // Done in 64 bits because three counts of up to 32767 can multiply past 32 bits; e.g. 100 x 100
  // x 10 = 100000 already exceeds kMaxFilePoints.
  const std::int64_t point_count = std::int64_t{x_axis.count} * y_axis.count * z_axis.count;
  screen.end_line();
  std::unique_ptr<ResultFile> file;
  // A Y with too many points prints the limit and asks again, leaving N as the way out; the grid
  // itself is not asked again.
  for (;;) {
    if (!ask_yes_no(io.console, "SAVE TO A FILE (Y/N) ")) break;
    if (point_count > kMaxFilePoints) {
      screen.text("TOO MANY FIELD POINTS FOR A RESULT FILE (AT MOST 32767)").end_line();
      continue;
    }
    file = std::make_unique<ResultFile>(
        io, ResultFileQuestion{"FILENAME (NAME.OUT)  ", near_field_file_name,
                               "FILENAME (NAME.OUT) ", true});
    // The cast keeps the value: point_count is at most kMaxFilePoints here.
    file->out().integer(static_cast<std::int16_t>(point_count)).text(",").number(power_level);
    file->out().text(",").text(std::string_view(&field_kind, 1)).end_line();
    break;
  }
  // Null when no file was made, so write_component and write skip every file line.
  TextOut* file_out = file ? &file->out() : nullptr;

  const std::string_view unit = kind == FieldKind::electric ? " V/M " : " AMPS/M ";
  const std::string_view heading =
      kind == FieldKind::electric ? "NEAR ELECTRIC FIELDS" : "NEAR MAGNETIC FIELDS";
  static constexpr std::string_view kLabels[3] = {"   X  ", "   Y  ", "   Z  "};

  // Grid points in the order of the report: x fastest, then y, then z.
  const NearFieldSources sources = near_field_sources(model);
  // The sources are computed once, before any point, and shared by every call of compute.
  const std::int64_t nx = x_axis.count;
  const std::int64_t ny = y_axis.count;
  auto compute = [&](std::int64_t index) {
    // E.g. nx = 3, ny = 2: index 7 gives ix = 7 % 3 + 1 = 2, iy = 7 / 3 % 2 + 1 = 1, iz = 7 / 6 +
    // 1 = 2.
    const int ix = static_cast<int>(index % nx) + 1;
    const int iy = static_cast<int>(index / nx % ny) + 1;
    const int iz = static_cast<int>(index / (nx * ny)) + 1;
    const Vec3 point{grid_value(x_axis, ix), grid_value(y_axis, iy), grid_value(z_axis, iz)};
    return near_field_row(model, constants, solution, sources, kind, field_scale, point);
  };
  // Formatted once, since every point's file block repeats the same power level.
  const FreeNumber power_text = free_number(power_level);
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
      // After the three component lines each point's file block gets the peak field and power
      // level, then the point's coordinates.
      file_out->number(t.peak).text(",").number(power_text).end_line();
      file_out->number(t.x).text(",").number(t.y).text(",").number(t.z).end_line();
    }
  };
  // compute only reads the captured grid, sources and scale; all writing to the report and the
  // file goes through write.
  compute_and_write_rows<NearFieldRow>(point_count, row_thread_count(), compute, write);

  // Closed after the last point so a failed final write is still caught.
  if (file) file->close();
}

}  // namespace vorelix::analyzer
