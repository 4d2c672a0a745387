/*
 * Turns the field stream of a result file into checked values: text and number each take one field
 * and throw FatalFileError naming the file, so a caller needs no error paths of its own. A loader
 * reads the header with read_header, checks its count with count_refusal against its own capacity,
 * sets the promise for the early-end message, then reads rows such as read_pattern_row field by
 * field in the file's order. expect_line_end belongs right after the last field of a file, to
 * catch a final number cut at the end of the input.
 */
#include "resultfile/result_reader.h"

#include <cmath>
#include <istream>

#include "common/fatal_error.h"
#include "common/question.h"

namespace vorelix::resultfile {
using namespace common;

ResultReader::ResultReader(std::istream& in, const std::string& name, std::string promise)
    : fields_(in), name_(name), promise_(std::move(promise)) {}

std::string ResultReader::text() {
  std::string field;
  // next gives false both at the end of the input and at the character bound; too_long tells the
  // two apart, so a bounded endless input is reported as no result file rather than as an early
  // end.
  if (!fields_.next(field)) {
    if (fields_.too_long()) {
      throw FatalFileError{"Result file " + name_ +
                           " is not a result file: " + std::to_string(fields_.max_bytes()) +
                           " characters read, and " + promise_};
    }
    throw FatalFileError{"Result file " + name_ + " ends too early: " + promise_};
  }
  return field;
}

void ResultReader::expect_line_end() const {
  // ended_input describes only the field read last, so this must follow the row's last number and
  // precede any other read.
  if (fields_.ended_input()) {
    throw FatalFileError{"Result file " + name_ + " ends too early: " + promise_};
  }
}

float ResultReader::number() {
  const std::string field = text();
  float value = 0;
  if (!parse_number(field, value)) {
    throw FatalFileError{"Result file " + name_ + ", line " + std::to_string(fields_.line()) +
                         ": \"" + field + "\" is not a number"};
  }
  return value;
}

ResultHeader read_header(ResultReader& reader) {
  ResultHeader header;
  header.count = reader.number();
  header.power = reader.number();
  const std::string kind = reader.text();
  // A kind field of more than one character, such as "CD", or any letter item_name does not know
  // leaves kind blank, so header.kind is always a known letter or ' '.
  const char letter = kind.size() == 1 ? kind[0] : ' ';
  if (item_name(letter) != nullptr) header.kind = letter;
  return header;
}

const char* item_name(char kind) {
  switch (kind) {
    case 'C':
      return "wires";
    case 'E':
    case 'H':
      return "field points";
    case 'D':
    case 'V':
      return "directions";
    default:
      return nullptr;
  }
}

std::string count_text(int count, std::string items) {
  // Drops the final letter: count_text(1, "field points") gives "1 field point".
  if (count == 1) items.pop_back();
  return std::to_string(count) + " " + items;
}

std::optional<std::string> count_refusal(const ResultHeader& header, const std::string& name,
                                         int capacity) {
  const std::string what = item_name(header.kind);
  // Checked before the range: a count of 2.5 throws, while 0 or -3 are refused with "holds no",
  // and 301 against a capacity of 300 with "holds more than 300".
  if (header.count != std::floor(header.count)) {
    throw FatalFileError{"Result file " + name + ": the count of " + what +
                         " in its header is not a whole number"};
  }
  if (header.count < 1) return "Result file " + name + " holds no " + what;
  if (header.count > static_cast<float>(capacity)) {
    return "Result file " + name + " holds more than " + std::to_string(capacity) + " " + what +
           "; at most " + std::to_string(capacity) + " can be loaded";
  }
  return std::nullopt;
}

float read_radial_distance(ResultReader& reader) { return reader.number(); }

PatternRow read_pattern_row(ResultReader& reader, char kind) {
  PatternRow d;
  d.theta = reader.number();
  d.phi = reader.number();
  // Any kind but 'D' reads the four field components, so callers pass only 'D' or 'V'.
  if (kind == 'D') {
    d.vertical_db = reader.number();
    d.horizontal_db = reader.number();
    d.total_db = reader.number();
  } else {
    d.e_theta_mag = reader.number();
    d.e_theta_phase = reader.number();
    d.e_phi_mag = reader.number();
    d.e_phi_phase = reader.number();
  }
  return d;
}

}  // namespace vorelix::resultfile
