/*
 * Loads a result file into PostprocData. The header first gives the kind and item count; the count
 * is checked against that kind's table size. The items are then read with the per-kind loader, and
 * finally the reader checks that the last line ends. Refusals come back as LoadResult messages,
 * while open failures throw FatalFileError.
 */
#include "postproc/result_file.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

#include "common/fatal_error.h"
#include "resultfile/result_reader.h"

namespace vorelix::postproc {
using namespace common;

namespace {

using resultfile::ResultReader;

LoadResult refuse(std::string message) { return {LoadOutcome::refused, std::move(message)}; }

// Kind C.  Each wire's rows end with the separator row the analyzer writes,
// " 1 , 1 , 1 , 1"; the next wire's first row overwrites the separator's row.
// Only a row of four exact ones is a separator: no current row can hold it
// (the magnitude of 1 + j1 is not 1), while a row that merely adds up to 4,
// such as 2 + j0 written "2 , 0 , 2 , 0", is data.
bool is_separator(const CurrentRow& row) {
  return row.re == 1.0f && row.im == 1.0f && row.magnitude == 1.0f && row.phase == 1.0f;
}

// Current rows of all wires share one table. Each wire records its first row, last row and row
// count, and a wire whose separator comes at once gets row_count 0 and last_row one below
// first_row.
LoadResult load_currents(ResultReader& reader, PostprocData& data) {
  int r = 0;
  for (int w = 1; w <= data.item_count; ++w) {
    ++r;
    data.wire_rows(w).first_row = r;
    int n = 0;
    for (;;) {
      // The check comes before each read, separators included, so a file is refused as soon as its
      // next row would fall outside the table.
      if (r > kMaxCurrentRows) {
        return refuse("Result file " + data.result_file_name + " holds more than " +
                      std::to_string(kMaxCurrentRows) +
                      " current rows (separators counted); at most " +
                      std::to_string(kMaxCurrentRows) + " can be loaded");
      }
      CurrentRow& row = data.current_rows(r);
      row.re = reader.number();
      row.im = reader.number();
      row.magnitude = reader.number();
      row.phase = reader.number();
      ++n;
      if (!is_separator(row)) {
        ++r;
        continue;
      }
      // n counts the separator too, so three data rows followed by a separator give n 4 and
      // row_count 3; r drops back from 4 to 3, the wire's last data row.
      data.wire_rows(w).row_count = n - 1;
      // Stepping r back lets the next wire's ++r land on the separator's slot, so with wire 1 in
      // rows 1 to 3, wire 2 starts at row 4.
      --r;
      data.wire_rows(w).last_row = r;
      break;
    }
  }
  return {};
}

LoadResult load_near_fields(ResultReader& reader, PostprocData& data) {
  for (int i = 1; i <= data.item_count; ++i) {
    FieldPoint& p = data.field_points(i);
    // The file holds each point as its three components of four values each, then peak, power and
    // the x, y, z coordinates, in that order.
    for (auto& component : p.component) {
      for (float& value : component) value = reader.number();
    }
    p.peak = reader.number();
    p.power = reader.number();
    p.x = reader.number();
    p.y = reader.number();
    p.z = reader.number();
  }
  return {};
}

LoadResult load_pattern(ResultReader& reader, PostprocData& data) {
  // Only kind V carries a radial distance, read before its first direction row.
  if (data.file_kind == 'V') data.radial_distance = resultfile::read_radial_distance(reader);
  for (int i = 1; i <= data.item_count; ++i) {
    data.directions(i) = resultfile::read_pattern_row(reader, data.file_kind);
  }
  return {};
}

}  // namespace

LoadResult load_result(std::istream& in, const std::string& name, PostprocData& data) {
  data.result_file_name = name;
  // The reader is given the file name, and "the header is incomplete" is its message for a header
  // that ends too soon.
  ResultReader reader(in, data.result_file_name, "the header is incomplete");
  const resultfile::ResultHeader header = resultfile::read_header(reader);
  data.header_power = header.power;

  int capacity = 0;
  switch (header.kind) {
    case 'C':
      capacity = kMaxFileWires;
      break;
    case 'E':
    case 'H':
      capacity = kMaxFieldPoints;
      break;
    case 'D':
    case 'V':
      capacity = kMaxDirections;
      break;
    default:
      // An unknown kind returns without a message and before file_kind or item_count change, so
      // the pass simply ends.
      return {LoadOutcome::unknown_kind, {}};
  }
  data.file_kind = header.kind;
  if (auto refusal = resultfile::count_refusal(header, name, capacity)) {
    return refuse(std::move(*refusal));
  }
  data.item_count = static_cast<int>(header.count);
  // From here a short file is reported against the count the header promised rather than as an
  // incomplete header.
  reader.set_promise("its header promises " +
                     resultfile::count_text(data.item_count, resultfile::item_name(header.kind)));

  LoadResult result;
  switch (header.kind) {
    case 'C':
      result = load_currents(reader, data);
      break;
    case 'E':
    case 'H':
      result = load_near_fields(reader, data);
      break;
    default:
      result = load_pattern(reader, data);
      break;
  }
  // The line-end check runs only after a full load, so a refusal is reported on its own.
  if (result.outcome == LoadOutcome::loaded) reader.expect_line_end();
  return result;
}

LoadResult load_result_file(const std::string& name, PostprocData& data) {
  // A directory opens like a file on this system and reads as empty.
  std::error_code ec;
  // The error code form keeps is_directory from throwing when the name cannot be examined; such a
  // name then goes on to the open below.
  if (std::filesystem::is_directory(name, ec)) {
    throw FatalFileError{"Cannot open file " + name + ": it is a directory, not a file"};
  }
  // errno is cleared so that any value it holds after a failed open comes from this attempt.
  errno = 0;
  // Binary mode passes carriage returns through unchanged; the field reader treats them as blanks.
  std::ifstream file(name, std::ios::binary);
  if (!file) throw file_error("open", name);
  return load_result(file, name, data);
}

}  // namespace vorelix::postproc
