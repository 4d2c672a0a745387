/*
 * Tests how result files are split into fields and loaded into PostprocData. FieldReader yields
 * the fields between commas and line ends, along with the line each one is on. load_result reads a
 * header of count, power and kind letter, then fills wires, field points or directions according
 * to that letter. A load returns loaded, unknown_kind, which leaves the data as it was, or refused
 * with a message when a count is over capacity, zero or negative. Malformed or cut-off files throw
 * FatalFileError with a message naming the file.
 */
#include "postproc/result_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/fatal_error.h"
#include "resultfile/field_reader.h"
#include "support/test_support.h"

namespace vorelix::postproc {
using namespace common;
using namespace test_support;
using resultfile::FieldReader;
using resultfile::kMaxResultBytes;
namespace {

std::vector<std::string> read_fields(const std::string& text) {
  std::istringstream in(text);
  FieldReader reader(in);
  std::vector<std::string> fields;
  std::string field;
  while (reader.next(field)) fields.push_back(field);
  return fields;
}

TEST(FieldReader, FieldsEndAtCommasAndLineEndsWhereverTheLinesBreak) {
  const std::vector<std::string> expected = {"2", ".5", "C", "1.5", "0", "-1E-08"};
  // Spaces around a field are trimmed, and a line end closes a field just as a comma does.
  EXPECT_EQ(read_fields(" 2 , .5 ,C\r\n 1.5 , 0 ,-1E-08 \r\n"), expected);
  // A space inside a field keeps it whole, as in C 1.5, and empty lines give no field.
  EXPECT_EQ(read_fields(" 2 , .5 ,C 1.5\n\n 0 \n-1E-08"),
            (std::vector<std::string>{"2", ".5", "C 1.5", "0", "-1E-08"}));
  // A comma right before a line end adds no empty field, so breaking the same values across lines
  // gives the same list.
  EXPECT_EQ(read_fields(" 2 ,\n .5 ,\r\nC,1.5,0,-1E-08"), expected);
  // Two commas in a row do give an empty field.
  EXPECT_EQ(read_fields("1,,2"), (std::vector<std::string>{"1", "", "2"}));
}

// A carriage return alone ends a line too, and CR LF counts as one line end.
TEST(FieldReader, CarriageReturnAloneEndsALineAndCountsOnce) {
  const std::vector<std::string> expected = {"2", ".5", "C", "1.5", "0", "-1E-08"};
  EXPECT_EQ(read_fields(" 2 , .5 ,C\r 1.5 , 0 ,-1E-08 \r"), expected);
  // CR CR LF and LF CR between values still give no empty fields.
  EXPECT_EQ(read_fields(" 2 , .5 ,C\r\r\n 1.5\n\r0\r-1E-08"), expected);
  std::istringstream in("a\r\r\n b\r\nc\r");
  FieldReader reader(in);
  std::string field;
  const int lines[] = {1, 3, 4};
  for (const int line : lines) {
    ASSERT_TRUE(reader.next(field));
    EXPECT_EQ(reader.line(), line) << field;
  }
  EXPECT_FALSE(reader.next(field));
}

TEST(FieldReader, ReportsTheLineOfTheLastField) {
  std::istringstream in("a\r\n\r\n b ,c\n");
  FieldReader reader(in);
  std::string field;
  ASSERT_TRUE(reader.next(field));
  EXPECT_EQ(reader.line(), 1);
  ASSERT_TRUE(reader.next(field));
  EXPECT_EQ(reader.line(), 3);
  ASSERT_TRUE(reader.next(field));
  EXPECT_EQ(reader.line(), 3);
  EXPECT_FALSE(reader.next(field));
}

// A currents file as the analyzer writes it: each wire's rows, then the
// separator line " 1 , 1 , 1 , 1".
std::string currents_file(const std::vector<int>& rows_per_wire, float power = 0.5f) {
  std::ostringstream s;
  // The header holds the wire count, the power written as .5 or else as 2, and kind C.
  s << " " << rows_per_wire.size() << " , " << (power == 0.5f ? ".5" : "2") << " ,C\r\n";
  int k = 0;
  for (int rows : rows_per_wire) {
    for (int i = 0; i < rows; ++i) {
      ++k;
      // Row k holds .k, -.k, 1.k and 45; for example, row 6 reads 0.6, -0.6, 1.6, 45.
      s << " ." << k << " ,-." << k << " , 1." << k << " , 45 \r\n";
    }
    s << " 1 , 1 , 1 , 1\r\n";
  }
  return s.str();
}

// The name given here appears in the error and refusal messages the tests compare.
LoadResult load(const std::string& text, PostprocData& data, const std::string& name = "RUN1.OUT") {
  std::istringstream in(text);
  return load_result(in, name, data);
}

TEST(CurrentsLoading, SplitsTheRowsIntoWiresAtTheSeparators) {
  auto data = std::make_unique<PostprocData>();
  ASSERT_EQ(load(currents_file({5, 1, 7}), *data).outcome, LoadOutcome::loaded);
  EXPECT_EQ(data->file_kind, 'C');
  EXPECT_EQ(data->item_count, 3);
  EXPECT_FLOAT_EQ(data->header_power, 0.5f);
  struct Expected {
    int first, last, count;
  };
  // Each separator's slot is reused by the next wire's first row, so wire 1 is rows 1-5, wire 2
  // starts at row 6 and wire 3 runs from 7 to 13.
  const Expected expected[] = {{1, 5, 5}, {6, 6, 1}, {7, 13, 7}};
  for (int w = 1; w <= 3; ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(data->wire_rows(w).first_row, expected[w - 1].first);
    EXPECT_EQ(data->wire_rows(w).last_row, expected[w - 1].last);
    EXPECT_EQ(data->wire_rows(w).row_count, expected[w - 1].count);
  }
  // Row 6 is wire 2's only row, which overwrote wire 1's separator.
  EXPECT_FLOAT_EQ(data->current_rows(6).re, 0.6f);
  EXPECT_FLOAT_EQ(data->current_rows(6).im, -0.6f);
  EXPECT_FLOAT_EQ(data->current_rows(6).magnitude, 1.6f);
  EXPECT_FLOAT_EQ(data->current_rows(6).phase, 45.0f);
}

// A current of 2 + j0 is written " 2 , 0 , 2 , 0": its values add up to 4,
// yet it is a data row; so are other rows holding ones.  Only the row of four
// ones the analyzer writes after each wire ends a wire.
TEST(CurrentsLoading, OnlyARowOfFourOnesEndsAWire) {
  const std::string file =
      " 2 , 1 ,C\r\n"
      " .5 , 0 , .5 , 0 \r\n"
      " 2 , 0 , 2 , 0 \r\n"
      " 1 , 1 , 1.414214 , 45 \r\n"
      " 1 , 0 , 1 , 1 \r\n"
      " 1 , 1 , 1 , 1\r\n"
      " 3 , 0 , 3 , 0 \r\n"
      " 1 , 1 , 1 , 1\r\n";
  auto data = std::make_unique<PostprocData>();
  ASSERT_EQ(load(file, *data).outcome, LoadOutcome::loaded);
  // Rows that hold some ones but not four, such as 1 , 0 , 1 , 1, stay in wire 1, which keeps four
  // rows.
  EXPECT_EQ(data->wire_rows(1).first_row, 1);
  EXPECT_EQ(data->wire_rows(1).last_row, 4);
  EXPECT_EQ(data->wire_rows(1).row_count, 4);
  EXPECT_FLOAT_EQ(data->current_rows(2).re, 2.0f);
  EXPECT_FLOAT_EQ(data->current_rows(2).magnitude, 2.0f);
  EXPECT_EQ(data->wire_rows(2).first_row, 5);
  EXPECT_EQ(data->wire_rows(2).last_row, 5);
  EXPECT_EQ(data->wire_rows(2).row_count, 1);
  EXPECT_FLOAT_EQ(data->current_rows(5).re, 3.0f);
}

TEST(NearFieldLoading, ReadsEveryPointInFileOrderWithItsPower) {
  const std::string file =
      " 2 , 100 ,E\r\n"
      " .5 ,-.25 , .559017 ,-26.56505 \r\n"
      " 0 , 0 , 0 , 0 \r\n"
      " 1 , 1 , 1.414214 , 45 \r\n"
      " 1.5 , 100 \r\n"
      " 0 , 0 , 1 \r\n"
      "-.5 , .25 , .559017 , 153.4349 \r\n"
      " 0 , 2 , 2 , 0 \r\n"
      " 0 , 0 , 0 , 0 \r\n"
      " 2.5 , 100 \r\n"
      " .1 , 0 , 1 \r\n";
  // The header plus five lines per point: three four-number component lines, a peak and power
  // line, and an x, y, z line.
  ASSERT_EQ(test_support::split_lines(file).size(), 11u);
  auto data = std::make_unique<PostprocData>();
  ASSERT_EQ(load(file, *data).outcome, LoadOutcome::loaded);
  EXPECT_EQ(data->item_count, 2);
  const FieldPoint& p1 = data->field_points(1);
  // component[i] is the i-th four-number line of the point, in file order.
  EXPECT_FLOAT_EQ(p1.component[0][0], 0.5f);
  EXPECT_FLOAT_EQ(p1.component[0][3], -26.56505f);
  EXPECT_FLOAT_EQ(p1.component[2][2], 1.414214f);
  EXPECT_FLOAT_EQ(p1.peak, 1.5f);
  EXPECT_FLOAT_EQ(p1.power, 100.0f);
  // The coordinates 0, 0, 1 give z = 1; point 2's .1 , 0 , 1 gives x = 0.1.
  EXPECT_FLOAT_EQ(p1.z, 1.0f);
  const FieldPoint& p2 = data->field_points(2);
  EXPECT_FLOAT_EQ(p2.component[0][3], 153.4349f);
  EXPECT_FLOAT_EQ(p2.component[1][1], 2.0f);
  EXPECT_FLOAT_EQ(p2.peak, 2.5f);
  EXPECT_FLOAT_EQ(p2.power, 100.0f);
  EXPECT_FLOAT_EQ(p2.x, 0.1f);
}

TEST(PatternLoading, KindVReadsItsDistanceLineBeforeTheRows) {
  auto data = std::make_unique<PostprocData>();
  // After the header comes one distance line, then six values per direction: theta, a value not
  // checked here, then the E-theta and E-phi magnitudes and phases.
  ASSERT_EQ(load(" 2 , 1.5 ,V\r\n 10 \r\n"
                 " 0 , 0 , 1.2E-02 , 45 , 0 , 0 \r\n"
                 " 10 , 0 , 1.1E-02 ,-135 , 3E-03 , 90 \r\n",
                 *data)
                .outcome,
            LoadOutcome::loaded);
  EXPECT_EQ(data->file_kind, 'V');
  EXPECT_FLOAT_EQ(data->radial_distance, 10.0f);
  EXPECT_FLOAT_EQ(data->directions(2).theta, 10.0f);
  EXPECT_FLOAT_EQ(data->directions(2).e_theta_mag, 1.1E-02f);
  EXPECT_FLOAT_EQ(data->directions(2).e_theta_phase, -135.0f);
  EXPECT_FLOAT_EQ(data->directions(2).e_phi_mag, 3E-03f);
  EXPECT_FLOAT_EQ(data->directions(2).e_phi_phase, 90.0f);
}

TEST(PatternLoading, KindDReadsThreeGainsPerDirection) {
  auto data = std::make_unique<PostprocData>();
  // Each D row holds theta, a value not checked here, then the vertical, horizontal and total
  // gains; -999 is stored as read.
  ASSERT_EQ(
      load(" 2 , 1.5 ,D\r\n 0 , 0 ,-999 ,-999 ,-999 \r\n 90 , 0 , 2.1 ,-999 , 2.1 \r\n", *data)
          .outcome,
      LoadOutcome::loaded);
  EXPECT_FLOAT_EQ(data->header_power, 1.5f);
  EXPECT_FLOAT_EQ(data->directions(1).vertical_db, -999.0f);
  EXPECT_FLOAT_EQ(data->directions(2).theta, 90.0f);
  EXPECT_FLOAT_EQ(data->directions(2).vertical_db, 2.1f);
  EXPECT_FLOAT_EQ(data->directions(2).horizontal_db, -999.0f);
  EXPECT_FLOAT_EQ(data->directions(2).total_db, 2.1f);
}

TEST(ResultLoading, AnUnknownKindLetterLoadsNothing) {
  auto data = std::make_unique<PostprocData>();
  data->file_kind = 'C';
  // An unknown letter, a lowercase c and a two-letter field each give unknown_kind without storing
  // anything, so file_kind keeps the C set before.
  for (const char* file : {" 2 , 1 ,X\r\n 1 , 1 , 1 , 1\r\n", " 2 , 1 ,c\r\n", " 2 , 1 ,CE\r\n"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(load(file, *data).outcome, LoadOutcome::unknown_kind);
    EXPECT_EQ(data->file_kind, 'C');
  }
}

// Broken files end the program: the message names the file and the fault.
TEST(ResultLoading, BrokenFilesAreFatalWithAMessageNamingTheFile) {
  struct Case {
    std::string file;
    const char* message;
  };
  // A cut-off file reports what its header promised, in singular or plural. A field that is not a
  // number reports its line and its text, and the empty field counts as not a number. A header
  // count that is not whole gets its own message.
  const Case cases[] = {
      {"", "Result file BAD.OUT ends too early: the header is incomplete"},
      {" 2 , .5 \r\n", "Result file BAD.OUT ends too early: the header is incomplete"},
      {" 2 , .5 ,C\r\n .1 , .2 , .3 , .4 \r\n 1 , 1 , 1 , 1\r\n .1 , .2 \r\n",
       "Result file BAD.OUT ends too early: its header promises 2 wires"},
      {" 2 , .5 ,C\r\n .1 , .2 , .3 , .4 \r\n",
       "Result file BAD.OUT ends too early: its header promises 2 wires"},
      {" 2 , 100 ,E\r\n 1 , 1 , 1 , 1 \r\n",
       "Result file BAD.OUT ends too early: its header promises 2 field points"},
      {" 1 , 1 ,V\r\n", "Result file BAD.OUT ends too early: its header promises 1 direction"},
      {" 1 , 1 ,D\r\n 0 , 0 , 1 , 2 \r\n",
       "Result file BAD.OUT ends too early: its header promises 1 direction"},
      {" 1 , .5 ,C\r\n .1 , abc , .3 , .4 \r\n",
       "Result file BAD.OUT, line 2: \"abc\" is not a number"},
      {" 1 , 1 ,D\r\n 0 , 0 , 1 ,, 2 \r\n", "Result file BAD.OUT, line 2: \"\" is not a number"},
      {"two , .5 ,C\r\n", "Result file BAD.OUT, line 1: \"two\" is not a number"},
      {" 1.5 , .5 ,C\r\n",
       "Result file BAD.OUT: the count of wires in its header is not a whole number"},
      // Cut inside the last promised row (an analyzer killed while writing):
      // the last number may be a part of itself, so the row needs its line end.
      {" 1 , 1 ,D\r\n 20 , 0 ,-9.051448 ,-999 ,-9",
       "Result file BAD.OUT ends too early: its header promises 1 direction"},
      {" 1 , 100 ,E\r\n .5 ,-.25 , .559017 ,-26.56505 \r\n 0 , 0 , 0 , 0 \r\n"
       " 1 , 1 , 1.414214 , 45 \r\n 1.5 , 100 \r\n .11 , 0 , .1",
       "Result file BAD.OUT ends too early: its header promises 1 field point"},
      {" 1 , .5 ,C\r\n .1 , .2 , .3 , .4 \r\n 1 , 1 , 1 , 1",
       "Result file BAD.OUT ends too early: its header promises 1 wire"},
      // Endless input (a device such as /dev/zero) ends at the bound.
      {std::string(kMaxResultBytes + 10, '\0'),
       "Result file BAD.OUT is not a result file: 1048576 characters read, and the header is "
       "incomplete"},
      {" 1 , 1 ,D\r\n" + std::string(kMaxResultBytes, '\n'),
       "Result file BAD.OUT is not a result file: 1048576 characters read, and its header "
       "promises 1 direction"},
  };
  // Only FatalFileError is caught; a load that returns instead fails the test through ADD_FAILURE.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.substr(0, 80));
    auto data = std::make_unique<PostprocData>();
    try {
      load(c.file, *data, "BAD.OUT");
      ADD_FAILURE() << "no error";
    } catch (const FatalFileError& error) {
      EXPECT_EQ(error.message, c.message);
    }
  }
}

TEST(ResultLoading, FilesBeyondTheCapacitiesAreRefusedNamingTheLimit) {
  // 300 data rows plus their separator need 301 rows, one more than the capacity.
  std::string three_hundred_rows = " 1 , 1 ,C\r\n";
  for (int i = 0; i < 300; ++i) three_hundred_rows += " .5 , 0 , .5 , 0 \r\n";
  three_hundred_rows += " 1 , 1 , 1 , 1\r\n";
  struct Case {
    std::string file;
    std::string message;
  };
  // Counts over capacity, zero or negative return refused with a message instead of throwing. Kind
  // H shares the field-point limit, and 1E+30 is a whole count that is simply too large.
  const Case cases[] = {
      {" 101 , 1 ,C\r\n",
       "Result file BIG.OUT holds more than 100 wires; at most 100 can be loaded"},
      {" 301 , 1 ,E\r\n",
       "Result file BIG.OUT holds more than 300 field points; at most 300 can be loaded"},
      {" 1E+30 , 1 ,H\r\n",
       "Result file BIG.OUT holds more than 300 field points; at most 300 can be loaded"},
      {" 301 , 1 ,D\r\n",
       "Result file BIG.OUT holds more than 300 directions; at most 300 can be loaded"},
      {three_hundred_rows,
       "Result file BIG.OUT holds more than 300 current rows (separators counted); at most 300 can "
       "be loaded"},
      {" 0 , 1 ,C\r\n", "Result file BIG.OUT holds no wires"},
      {"-6 , 1 ,V\r\n 0 \r\n", "Result file BIG.OUT holds no directions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto data = std::make_unique<PostprocData>();
    const LoadResult result = load(c.file, *data, "BIG.OUT");
    EXPECT_EQ(result.outcome, LoadOutcome::refused);
    EXPECT_EQ(result.message, c.message);
  }
}

TEST(ResultLoading, ThreeHundredRowsWithTheLastSeparatorStillFit) {
  // Wire 1 fills rows 1-100. Wire 2's 199 rows start in the first separator's slot at 101 and end
  // at 299, and the last separator takes row 300, which is exactly the capacity.
  std::string file = " 2 , 1 ,C\r\n";
  for (int i = 0; i < 100; ++i) file += " .5 , 0 , .5 , 0 \r\n";
  file += " 1 , 1 , 1 , 1\r\n";
  for (int i = 0; i < 199; ++i) file += " .25 , 0 , .25 , 0 \r\n";
  file += " 1 , 1 , 1 , 1\r\n";
  auto data = std::make_unique<PostprocData>();
  ASSERT_EQ(load(file, *data).outcome, LoadOutcome::loaded);
  EXPECT_EQ(data->wire_rows(2).first_row, 101);
  EXPECT_EQ(data->wire_rows(2).last_row, 299);
}

TEST(ResultLoading, AFileThatCannotBeOpenedIsFatal) {
  test_support::ScratchDir dir;
  auto data = std::make_unique<PostprocData>();
  // The scratch directory holds no such file, so the open fails, and the message adds the system's
  // error text after the name.
  const std::string name = (dir / "MISSING.OUT").string();
  try {
    load_result_file(name, *data);
    ADD_FAILURE() << "no error";
  } catch (const FatalFileError& error) {
    EXPECT_EQ(error.message, "Cannot open file " + name + ": No such file or directory");
  }
}

}  // namespace
}  // namespace vorelix::postproc
