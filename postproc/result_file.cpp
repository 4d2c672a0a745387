#include "postproc/result_file.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

#include "common/fatal_error.h"
#include "common/question.h"
#include "postproc/field_reader.h"

namespace vorelix::postproc {
using namespace common;

namespace {

// Reads the fields of one file, turning a missing or malformed field into a
// fatal error that names the file.
class ResultReader {
 public:
  ResultReader(std::istream& in, const std::string& name, std::string promise)
      : fields_(in), name_(name), promise_(std::move(promise)) {}

  void set_promise(std::string promise) { promise_ = std::move(promise); }

  std::string text() {
    std::string field;
    if (!fields_.next(field)) {
      if (fields_.too_long()) {
        throw FatalFileError{"Result file " + name_ + " is not a result file: " +
                             std::to_string(kMaxResultBytes) + " characters read, and " + promise_};
      }
      throw ends_too_early();
    }
    return field;
  }

  // The analyzer ends every row with a line end: a last field that ends at
  // the end of the input was cut, perhaps inside its number (a run killed
  // while writing).
  void expect_line_end() const {
    if (fields_.ended_input()) throw ends_too_early();
  }

  float number() {
    const std::string field = text();
    float value = 0;
    if (!parse_number(field, value)) {
      throw FatalFileError{"Result file " + name_ + ", line " + std::to_string(fields_.line()) +
                           ": \"" + field + "\" is not a number"};
    }
    return value;
  }

 private:
  FatalFileError ends_too_early() const {
    return FatalFileError{"Result file " + name_ + " ends too early: " + promise_};
  }

  FieldReader fields_;
  const std::string& name_;
  std::string promise_;
};

// "3 wires", "1 wire".
std::string count_text(int count, std::string what) {
  if (count == 1) what.pop_back();
  return std::to_string(count) + " " + what;
}

LoadResult refuse(std::string message) { return {LoadOutcome::refused, std::move(message)}; }

// Kind C.  Each wire's rows end with the separator row the analyzer writes,
// " 1 , 1 , 1 , 1"; the next wire's first row overwrites the separator's row.
// Only a row of four exact ones is a separator: no current row can hold it
// (the magnitude of 1 + j1 is not 1), while a row that merely adds up to 4,
// such as 2 + j0 written "2 , 0 , 2 , 0", is data.
bool is_separator(const CurrentRow& row) {
  return row.re == 1.0f && row.im == 1.0f && row.magnitude == 1.0f && row.phase == 1.0f;
}

LoadResult load_currents(ResultReader& reader, PostprocData& data) {
  int r = 0;
  for (int w = 1; w <= data.item_count; ++w) {
    ++r;
    data.wire_rows(w).first_row = r;
    int n = 0;
    for (;;) {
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
      data.wire_rows(w).row_count = n - 1;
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
  if (data.file_kind == 'V') data.radial_distance = reader.number();
  for (int i = 1; i <= data.item_count; ++i) {
    Direction& d = data.directions(i);
    d.theta = reader.number();
    d.phi = reader.number();
    if (data.file_kind == 'D') {
      d.vertical_db = reader.number();
      d.horizontal_db = reader.number();
      d.total_db = reader.number();
    } else {
      d.e_theta_mag = reader.number();
      d.e_theta_phase = reader.number();
      d.e_phi_mag = reader.number();
      d.e_phi_phase = reader.number();
    }
  }
  return {};
}

}  // namespace

LoadResult load_result(std::istream& in, const std::string& name, PostprocData& data) {
  data.result_file_name = name;
  ResultReader reader(in, data.result_file_name, "the header is incomplete");
  const float count = reader.number();
  data.header_power = reader.number();
  const std::string kind = reader.text();

  const char letter = kind.size() == 1 ? kind[0] : ' ';
  const char* what = nullptr;
  int capacity = 0;
  switch (letter) {
    case 'C':
      what = "wires";
      capacity = kMaxFileWires;
      break;
    case 'E':
    case 'H':
      what = "field points";
      capacity = kMaxFieldPoints;
      break;
    case 'D':
    case 'V':
      what = "directions";
      capacity = kMaxDirections;
      break;
    default:
      return {LoadOutcome::unknown_kind, {}};
  }
  data.file_kind = letter;

  if (count != std::floor(count)) {
    throw FatalFileError{"Result file " + name + ": the count of " + what +
                         " in its header is not a whole number"};
  }
  if (count < 1) return refuse("Result file " + name + " holds no " + what);
  if (count > static_cast<float>(capacity)) {
    return refuse("Result file " + name + " holds more than " + std::to_string(capacity) + " " +
                  what + "; at most " + std::to_string(capacity) + " can be loaded");
  }
  data.item_count = static_cast<int>(count);
  reader.set_promise("its header promises " + count_text(data.item_count, what));

  LoadResult result;
  switch (letter) {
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
  if (result.outcome == LoadOutcome::loaded) reader.expect_line_end();
  return result;
}

LoadResult load_result_file(const std::string& name, PostprocData& data) {
  // A directory opens like a file on this system and reads as empty.
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec)) {
    throw FatalFileError{"Cannot open file " + name + ": it is a directory, not a file"};
  }
  errno = 0;
  std::ifstream file(name, std::ios::binary);
  if (!file) throw file_error("open", name);
  return load_result(file, name, data);
}

}  // namespace vorelix::postproc
