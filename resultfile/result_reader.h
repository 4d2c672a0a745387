// The analyzer's result files read field by field: the header (count,
// power, kind letter) and the rows of a pattern file, with the messages every
// reader of these files gives.  How many rows a reader can keep is the
// reader's own business: the header's count is checked against a capacity
// the caller names.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "resultfile/field_reader.h"

namespace vorelix::resultfile {

// Reads the fields of one file, turning a missing or malformed field into a
// FatalFileError that names the file: "Result file NAME ends too early:
// PROMISE", "Result file NAME, line L: "TEXT" is not a number", and for
// input beyond the reader's bound "Result file NAME is not a result file:
// N characters read, and PROMISE".  `name` must outlive the reader.
class ResultReader {
 public:
  ResultReader(std::istream& in, const std::string& name, std::string promise);

  // What the file promised, for the message of a file that ends too early.
  void set_promise(std::string promise) { promise_ = std::move(promise); }

  // The bound on the characters read (kMaxResultBytes to begin with).
  void set_max_bytes(std::size_t max_bytes) { fields_.set_max_bytes(max_bytes); }

  std::string text();
  float number();

  // The analyzer ends every row with a line end: a last field that ends at
  // the end of the input was cut, perhaps inside its number (a run killed
  // while writing).  Throws the "ends too early" error then.
  void expect_line_end() const;

 private:
  FieldReader fields_;
  const std::string& name_;
  std::string promise_;
};

struct ResultHeader {
  float count = 0;
  float power = 0;
  char kind = ' ';  // 'C', 'D', 'V', 'E' or 'H'; ' ' for any other kind field
};

// Reads the three header fields.
ResultHeader read_header(ResultReader& reader);

// What the items of a kind are called in messages: "wires", "field points",
// "directions"; nullptr for an unknown kind.
const char* item_name(char kind);

// "3 wires", "1 wire".
std::string count_text(int count, std::string items);

// Checks the header's count: a count that is not a whole number throws
// FatalFileError; a count below 1 or above `capacity` gives the message of
// the refusal ("Result file NAME holds no directions", "... holds more than
// 300 directions; at most 300 can be loaded"); a count that fits, nothing.
std::optional<std::string> count_refusal(const ResultHeader& header, const std::string& name,
                                         int capacity);

// One direction of a pattern file, angles in degrees.  Kind D fills the
// three gains (dB), kind V the two field components (V/m and degrees).
struct PatternRow {
  float theta = 0;
  float phi = 0;
  float vertical_db = 0;
  float horizontal_db = 0;
  float total_db = 0;
  float e_theta_mag = 0;
  float e_theta_phase = 0;
  float e_phi_mag = 0;
  float e_phi_phase = 0;
};

// The distance line of a kind V file, metres (read before the rows).
float read_radial_distance(ResultReader& reader);

// Reads one data row of a pattern file of kind 'D' or 'V'.
PatternRow read_pattern_row(ResultReader& reader, char kind);

}  // namespace vorelix::resultfile
