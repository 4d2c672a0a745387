// Scripted sessions of the post-processor on currents result files.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// A currents file as the analyzer writes it: header, each wire's rows
// (end-one row, pulse rows, end-two row) and the separator after each wire;
// CR LF line ends, numbers in the free format.  Three wires of 5, 1 and 7
// rows.
const char* const kThreeWires =
    " 3 , .5 ,C\r\n"
    " 0 , 0 , 0 , 0 \r\n"
    " .3 ,-.4 , .5 ,-53.1301 \r\n"
    " .6 ,-.8 , 1 ,-53.1301 \r\n"
    " .3 ,-.4 , .5 ,-53.1301 \r\n"
    " 0 , 0 , 0 , 0 \r\n"
    " 1 , 1 , 1 , 1\r\n"
    " .0015 , 0 , .0015 , 0 \r\n"
    " 1 , 1 , 1 , 1\r\n"
    " 0 , 0 , 0 , 0 \r\n"
    "-.06 , .08 , .1 , 126.8699 \r\n"
    "-.12 , .16 , .2 , 126.8699 \r\n"
    "-.18 , .24 , .3 , 126.8699 \r\n"
    "-.12 , .16 , .2 , 126.8699 \r\n"
    "-.06 , .08 , .1 , 126.8699 \r\n"
    " 0 , 0 , 0 , 0 \r\n"
    " 1 , 1 , 1 , 1\r\n";

const char* const kOneWire =
    " 1 , 2 ,C\r\n"
    " 0 , 0 , 0 , 0 \r\n"
    " 1.5 , 0 , 1.5 , 0 \r\n"
    " 0 , 0 , 0 , 0 \r\n"
    " 1 , 1 , 1 , 1\r\n";

TEST(PostprocCurrents, TwoCurvesFromTwoWiresGoToAFormatTwoPlotFile) {
  ScratchDir dir;
  write_file(dir / "RUN1.OUT", kThreeWires);
  const RunResult run = run_program(
      VORELIX_POSTPROC, script({"RUN1",  "Y", "Y", "Y", "N",  "4", "3", "0",     "5",     "3",
                                "3",     "1", "y", "N", "1",  "4", "2", "0,0,1", "0,0,1", "0,0,0",
                                "0,0,2", "N", "2", "y", "-1", "7", "N", "PLOT1", "N"}),
      dir.path());
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> out = split_lines(run.output);

  // The wires are browsed cyclically, and again from wire 1 before the
  // second curve.
  const std::vector<std::string> wires = {
      "WIRE NUMBER  1 :", "WIRE NUMBER  2 :", "WIRE NUMBER  3 :", "WIRE NUMBER  1 :",
      "WIRE NUMBER  1 :"};
  EXPECT_EQ(lines_starting(out, "WIRE NUMBER"), wires);
  EXPECT_EQ(count(out, "TOTAL POWER RADIATED =  .5  WATTS"), 5);
  EXPECT_EQ(count(out, zones({"REAL", "IMAGINARY", "MAGNITUDE", "PHASE"})), 5);
  EXPECT_EQ(count(out, zones({"(AMPS)", "(AMPS)", "(AMPS)", "(DEGREES)"})), 5);
  EXPECT_EQ(count(out, zones({" .3 ", "-.4 ", " .5 ", "-53.1301 "})), 6);
  EXPECT_EQ(count(out, zones({" .0015 ", " 0 ", " .0015 ", " 0 "})), 1);
  EXPECT_EQ(count(out, zones({"-.18 ", " .24 ", " .3 ", " 126.8699 "})), 1);

  // Out-of-range answers ask again, each with its own lines.
  EXPECT_EQ(count(out, "                     ++++ SELECT PLOT DATA ++++"), 2);
  EXPECT_EQ(count(out, "NUMBER OF WIRES =  3 "), 3);
  EXPECT_EQ(count(out, "DATA TYPE:  1 - REAL"), 4);
  EXPECT_EQ(count(out, "            4 - PHASE"), 4);
  EXPECT_EQ(count(out, "     2 - DISTANCE (m) ALONG WIRE"), 3);
  EXPECT_EQ(count(out, "COORDINATES OF WIRE  1 "), 2);
  EXPECT_EQ(count(out, "WIRE LENGTH = 0"), 1);
  EXPECT_EQ(count(out, "ADD MORE DATA FROM FILE RUN1.OUT (Y/N)? N"), 1);

  // The ranges: the left-hand scale is curve 1's, the other curve 2's.
  EXPECT_EQ(count(out, "--- TWO CURVES IS ASSUMED ---"), 1);
  EXPECT_EQ(count(out, zones({" ", "MINIMUM", "MAXIMUM"})), 1);
  EXPECT_EQ(count(out, zones({"ABSCISSA", " 0 ", " 6 "})), 1);
  EXPECT_EQ(count(out, zones({"ORDINATE", " 0 ", " .3 ", " (LEFT SIDE)"})), 1);
  EXPECT_EQ(count(out, zones({"ORDINATE", "-53.1301 ", " 0 "})), 1);
  EXPECT_EQ(count(out, "NEW LOWER LIMIT = ? -1"), 1);
  EXPECT_EQ(count(out, "NEW LOWER LIMIT (LEFT SIDE) = ? "), 0);

  // Curve 1: wire 3's magnitudes by row position; curve 2: wire 1's phases
  // by distance, the last row on end two.
  const std::string file = read_file(dir / "PLOT1.DAT");
  const std::vector<std::string> expected = {
      "-1 , 7 , 0 , .3 ,-53.1301 , 0 ",
      " 0 , 0 ",
      " 1 , .1 ",
      " 2 , .2 ",
      " 3 , .3 ",
      " 4 , .2 ",
      " 5 , .1 ",
      " 6 , 0 ",
      " 1.234 ,-1.234 ",
      " 0 , 0 ",
      " .5 ,-53.1301 ",
      " 1 ,-53.1301 ",
      " 1.5 ,-53.1301 ",
      " 2 , 0 ",
      "-1.234 ,-1.234 ",
  };
  EXPECT_EQ(split_lines(file), expected);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 15) << "CR LF line ends";
}

// Format 2 needs exactly two currents curves; a format that is not a whole
// number between 1 and 3 is asked again.
TEST(PostprocCurrents, FormatTwoIsRefusedForOtherThanTwoCurves) {
  struct Case {
    std::vector<const char*> curves;  // answers of the curves and ADD MORE
    int curve_count;
  };
  const Case cases[] = {
      {{"1", "1", "N"}, 1},
      {{"1", "1", "", "N", "2", "1", "n", "N", "3", "1", "N"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve_count);
    ScratchDir dir;
    write_file(dir / "RUN1.OUT", kOneWire);
    std::string input = script({"RUN1", "Y", "N"});
    for (const char* a : c.curves) input += std::string(a) + "\n";
    input += script({"2", "2.5", "0", "3", "PLOT1.TXT", "N"});
    const RunResult run = run_program(VORELIX_POSTPROC, input, dir.path());
    EXPECT_EQ(run.exit_status, 0);
    const std::vector<std::string> out = split_lines(run.output);
    EXPECT_EQ(count(out, "NUMBER OF WIRES =  1 "), 0) << "one wire: no wire question";
    EXPECT_EQ(count(out, "WIRE NUMBER  1 :"), 1 + c.curve_count);
    EXPECT_EQ(count(out, "--- TWO CURVES IS ASSUMED ---"), 1);
    EXPECT_EQ(count(out, "BUT, THERE ARE  " + std::to_string(c.curve_count) + "  CURVES"), 1);
    EXPECT_EQ(count(out, "PLOT FORMAT:    1 - ONE ORDINATE SCALE"), 4);
    // Format 3: the ranges are shown and not asked for.
    EXPECT_EQ(count(out, zones({"ABSCISSA", " 0 ", " 2 "})), 1);
    EXPECT_EQ(run.output.find("CHANGE ABSCISSA RANGE"), std::string::npos);

    const std::vector<std::string> rows = split_lines(read_file(dir / "PLOT1.TXT"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(4 * c.curve_count));
    EXPECT_EQ(rows[0], " 0 , 0 ");
    EXPECT_EQ(rows[1], " 1 , 1.5 ");
    EXPECT_EQ(rows[3], c.curve_count == 1 ? "-1.234 ,-1.234 " : " 1.234 ,-1.234 ");
    EXPECT_EQ(rows.back(), "-1.234 ,-1.234 ");
  }
}

// Wire ends whose differences would square beyond single precision are asked
// again with the range analyzer accepts, so no abscissa overflows.
TEST(PostprocCurrents, WireEndsOutsideTheCoordinateRangeAreAskedAgain) {
  ScratchDir dir;
  write_file(dir / "RUN1.OUT", kOneWire);
  const RunResult run =
      run_program(VORELIX_POSTPROC,
                  script({"RUN1", "Y", "N", "3", "2", "0,0,-2E19", "0,0,2E19", "0,0,-1E6",
                          "0,0,1000001", "0,0,0", "0,0,2", "N", "3", "PLOT1", "N"}),
                  dir.path());
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> out = split_lines(run.output);
  EXPECT_EQ(count(out, "COORDINATES MUST LIE FROM -1E6 TO 1E6 METERS"), 2);
  EXPECT_EQ(count(out, "COORDINATES OF WIRE  1 "), 3);
  const std::vector<std::string> expected = {" 0 , 0 ", " 1 , 1.5 ", " 2 , 0 ", "-1.234 ,-1.234 "};
  EXPECT_EQ(split_lines(read_file(dir / "PLOT1.DAT")), expected);
}

}  // namespace
}  // namespace vorelix::test_support
