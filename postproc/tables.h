// The post-processor's in-memory tables: the header of the loaded result
// file, its rows (currents, field points or directions) and the plot rows of
// the curves picked from them.  Capacities are fixed; every table is numbered
// from 1 and keeps its contents from one file to the next, each file
// overwriting the rows it uses.
#pragma once

#include <array>
#include <cassert>
#include <string>

#include "resultfile/result_reader.h"

namespace vorelix::postproc {

// Wires of a currents result file that the tables hold; not the analyzer's
// own limit on the wires of a model (kMaxWires, 50).
inline constexpr int kMaxFileWires = 100;
inline constexpr int kMaxCurrentRows = 300;
inline constexpr int kMaxFieldPoints = 300;
inline constexpr int kMaxDirections = 300;
inline constexpr int kMaxPlotRows = 1600;
inline constexpr int kMaxCurves = 400;

// Markers of the plot rows: after each curve but the last a separator row,
// after the last curve the end row.  Only the abscissa of the row that
// follows a curve is ever compared with kEndAbscissa.
inline constexpr float kSeparatorAbscissa = 1.234f;
inline constexpr float kSeparatorOrdinate = -1.234f;
inline constexpr float kEndAbscissa = -1.234f;
inline constexpr float kEndOrdinate = -1.234f;

// A fixed-capacity table indexed from 1.
template <typename Row, int Capacity>
struct Table {
  static constexpr int capacity = Capacity;
  std::array<Row, Capacity> rows{};
  Row& operator()(int i) {
    assert(i >= 1 && i <= Capacity);
    return rows[static_cast<std::size_t>(i - 1)];
  }
  const Row& operator()(int i) const {
    assert(i >= 1 && i <= Capacity);
    return rows[static_cast<std::size_t>(i - 1)];
  }
};

// One data row of a currents result file, amperes and degrees.
struct CurrentRow {
  float re = 0;
  float im = 0;
  float magnitude = 0;
  float phase = 0;
};

// Where a wire's rows stand in the current-row table.  A wire without data
// rows has last_row = first_row - 1 and row_count 0.
struct WireRows {
  int first_row = 0;
  int last_row = 0;
  int row_count = 0;
};

// One field point of a near-field file.  component[a][k]: a = 0 x, 1 y, 2 z;
// k = 0 real part, 1 imaginary part, 2 magnitude, 3 phase (degrees).
struct FieldPoint {
  std::array<std::array<float, 4>, 3> component{};
  float peak = 0;
  float power = 0;
  float x = 0;
  float y = 0;
  float z = 0;
};

// One direction of a pattern file, angles in degrees: the row of the shared
// result-file reader.
using Direction = resultfile::PatternRow;

struct PlotRow {
  float abscissa = 0;
  float ordinate = 0;
};

// Everything the loader fills and the views and the plot writer read.
struct PostprocData {
  // Header of the loaded file.
  std::string result_file_name;
  int item_count = 0;  // wires (C), field points (E, H) or directions (D, V)
  float header_power = 0;
  char file_kind = ' ';  // 'C', 'D', 'V', 'E' or 'H'

  Table<CurrentRow, kMaxCurrentRows> current_rows;
  Table<WireRows, kMaxFileWires> wire_rows;
  Table<FieldPoint, kMaxFieldPoints> field_points;
  Table<Direction, kMaxDirections> directions;
  float radial_distance = 0;  // kind V only, metres

  Table<PlotRow, kMaxPlotRows> plot_rows;
  // Curve bookkeeping of a currents selection: the number of curves, the
  // data rows of each and the next free plot row.
  int curve_count = 0;
  Table<int, kMaxCurves> curve_rows;
  int next_plot_row = 1;
};

}  // namespace vorelix::postproc
