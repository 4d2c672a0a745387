// Scripted sessions of the post-processor on near-field and pattern result
// files.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// An electric near-field file of four points along x (CR LF lines, free
// format): per point the x, y and z components, peak and power, x y z.
const char* const kFourPoints =
    " 4 , 100 ,E\r\n"
    " .3 , .4 , .5 , 53.1301 \r\n 0 , 0 , 0 , 0 \r\n 1 , 0 , 1 , 0 \r\n"
    " 1.118034 , 100 \r\n 0 , 0 , 1 \r\n"
    " .6 , .8 , 1 , 53.1301 \r\n 0 , 0 , 0 , 0 \r\n 2 , 0 , 2 , 0 \r\n"
    " 2.236068 , 100 \r\n .5 , 0 , 1 \r\n"
    " .9 , 1.2 , 1.5 , 53.1301 \r\n 0 , 0 , 0 , 0 \r\n 3 , 0 , 3 , 0 \r\n"
    " 3.354102 , 100 \r\n 1 , 0 , 1 \r\n"
    " 1.2 , 1.6 , 2 , 53.1301 \r\n 0 , 0 , 0 , 0 \r\n 4 , 0 , 4 , 0 \r\n"
    " 4.472136 , 100 \r\n 1.5 , 0 , 1 \r\n";

// One magnetic field point in the same layout: only the z component is nonzero, with real part
// -1E-03, magnitude 1E-03 and phase 180, a peak of 1E-03 and 2 W radiated, at x .25, y -.5, z 3.
const char* const kOneMagneticPoint =
    " 1 , 2 ,H\r\n"
    " 0 , 0 , 0 , 0 \r\n 0 , 0 , 0 , 0 \r\n-1E-03 , 0 , 1E-03 , 180 \r\n"
    " 1E-03 , 2 \r\n .25 ,-.5 , 3 \r\n";

// A field pattern of three directions at 1.5 W: the second line holds the radial distance 10, then
// each row gives zenith, azimuth, the E-theta magnitude and phase and the E-phi magnitude and
// phase.
const char* const kFieldPattern =
    " 3 , 1.5 ,V\r\n"
    " 10 \r\n"
    " 0 , 90 , .012 , 45 , 0 , 0 \r\n"
    " 10 , 90 , .0118 ,-135 , .0025 , 90 \r\n"
    " 20 , 90 , .011 ,-90 , .005 , 180 \r\n";

// A gain pattern of n directions: zenith angle i, azimuth 0, vertical and
// total gain i - 30 dB, no horizontal field.
std::string gain_pattern(int n) {
  std::ostringstream s;
  // Header line: the direction count, the power 1.5 and the type letter D.
  s << " " << n << " , 1.5 ,D\r\n";
  for (int i = 1; i <= n; ++i) {
    const int db = i - 30;
    // Negative gains carry their own minus sign and the others get a leading space, so i = 25
    // writes -5 and i = 30 writes " 0".
    const std::string gain = (db < 0 ? "" : " ") + std::to_string(db);
    // Each row holds zenith i, azimuth 0, the vertical gain, horizontal -999 and a total gain
    // equal to the vertical.
    s << " " << i << " , 0 ," << gain << " ,-999 ," << gain << " \r\n";
  }
  return s.str();
}

// Both cases list the same file and build the same two curves; they differ only in the plot file
// format, where format 1 writes a range line first and format 3 writes none.
TEST(PostprocNearField, TwoCurvesOfFourPointsGiveElevenOrTenLines) {
  struct Case {
    std::vector<const char*> format_answers;
    std::vector<std::string> range_line;  // empty for format 3
  };
  // The format 1 range line spans both curves: x from 0 to 1.5, and y from .5 (the smallest
  // x-component magnitude) to 4.472136 (the largest peak).
  const Case cases[] = {
      {{"1", "N", "N"}, {" 0 , 1.5 , .5 , 4.472136 "}},
      {{"3"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format_answers.front());
    // A fresh directory for each case keeps the first case's NF1.OUT and PLOT1.DAT from reaching
    // the second.
    ScratchDir dir;
    write_file(dir / "NF1.OUT", kFourPoints);
    // The listing shows five pages, the four points and then the first point again, before the
    // answers go on to select the curves.
    std::string input =
        script({"NF1", "Y", "Y", "Y", "Y", "N", "x", "X", "Q", "1", "X", "3", "Y", "X", "P", "N"});
    // The format answers go between the curve selection and the plot file name.
    for (const char* a : c.format_answers) input += std::string(a) + "\n";
    input += script({"PLOT1", "N"});
    const RunResult run = run_program(VORELIX_POSTPROC, input, dir.path());
    EXPECT_EQ(run.exit_status, 0);
    const std::vector<std::string> out = split_lines(run.output);

    // Five pages are listed, so the heading, the units row and the all-zero Y row each appear five
    // times.
    EXPECT_EQ(count(out, "                    *** NEAR FIELD DATA FROM FILE 'NF1.OUT' ***"), 5);
    const std::vector<std::string> points = {
        "             FIELD POINT: X =  0 , Y =  0 , Z =  1 ",
        "             FIELD POINT: X =  .5 , Y =  0 , Z =  1 ",
        "             FIELD POINT: X =  1 , Y =  0 , Z =  1 ",
        "             FIELD POINT: X =  1.5 , Y =  0 , Z =  1 ",
        "             FIELD POINT: X =  0 , Y =  0 , Z =  1 "};
    EXPECT_EQ(lines_starting(out, "             FIELD POINT"), points);
    EXPECT_EQ(count(out, zones({"VECTOR", "REAL", "IMAGINARY", "MAGNITUDE", "PHASE"})), 5);
    EXPECT_EQ(count(out, zones({"COMPONENT", "(V/M)", "(V/M)", "(V/M)", "(DEG)"})), 5);
    // The x-component row of the first point, which is shown on both the first and the last page.
    EXPECT_EQ(count(out, zones({"X", " .3 ", " .4 ", " .5 ", " 53.1301 "})), 2);
    EXPECT_EQ(count(out, zones({"Y", " 0 ", " 0 ", " 0 ", " 0 "})), 5);
    // The fourth point's z-component row appears on one page only.
    EXPECT_EQ(count(out, zones({"Z", " 4 ", " 0 ", " 4 ", " 0 "})), 1);
    // The first point's peak is listed twice because that point is shown twice; the 100 W power
    // line is the same on all five pages.
    EXPECT_EQ(count(out, "MAXIMUN OR PEAK FIELD =  1.118034  V/M"), 2);
    EXPECT_EQ(count(out, "RADIATED POWER =  100  WATTS"), 5);

    // "x" and "Q" are asked again; "P" needs no data type.
    EXPECT_EQ(count(out, "                        ++++ SELECT PLOT DATA ++++"), 3);
    EXPECT_EQ(count(out, "ENTER CHOICE OF FIELD COMPONENT (X/Y/Z/P) ? Q"), 1);
    EXPECT_EQ(count(out, "                  P = MAXIMUM OR PEAK VALUE"), 3);
    // Only the x-component curve asks for a data type, and its answer 3 picks the magnitudes .5,
    // 1, 1.5 and 2 seen in the plot file.
    EXPECT_EQ(count(out, "DATA TYPE:"), 2);
    EXPECT_EQ(count(out, "CHOICE:? 3"), 1);
    EXPECT_EQ(count(out, "ADD MORE DATA FROM FILE 'NF1.OUT' (Y/N) ? Y"), 1);

    // The first curve pairs x with the x-component magnitude, " 1.234 ,-1.234 " separates it from
    // the second curve of x against the peak, and "-1.234 ,-1.234 " ends the file.
    std::vector<std::string> expected = c.range_line;
    for (const char* row :
         {" 0 , .5 ", " .5 , 1 ", " 1 , 1.5 ", " 1.5 , 2 ", " 1.234 ,-1.234 ", " 0 , 1.118034 ",
          " .5 , 2.236068 ", " 1 , 3.354102 ", " 1.5 , 4.472136 ", "-1.234 ,-1.234 "}) {
      expected.push_back(row);
    }
    EXPECT_EQ(split_lines(read_file(dir / "PLOT1.DAT")), expected);
  }
}

// N ends the listing, Z is taken as abscissa and as component, 9 is refused and 4 takes the phase;
// format 2 writes a six-number header before the single row.
TEST(PostprocNearField, MagneticFieldsAndASingleCurveInFormatTwo) {
  ScratchDir dir;
  write_file(dir / "NF2.OUT", kOneMagneticPoint);
  const RunResult run = run_program(
      VORELIX_POSTPROC, script({"NF2", "N", "Z", "Z", "9", "4", "N", "2", "N", "N", "P2", "N"}),
      dir.path());
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> out = split_lines(run.output);
  // Magnetic data change the unit to AMPS/M in the column heading and in the peak line.
  EXPECT_EQ(count(out, zones({"COMPONENT", "(AMPS/M)", "(AMPS/M)", "(AMPS/M)", "(DEG)"})), 1);
  // Small values print without an exponent, so -1E-03 shows as -.001.
  EXPECT_EQ(count(out, zones({"Z", "-.001 ", " 0 ", " .001 ", " 180 "})), 1);
  EXPECT_EQ(count(out, "MAXIMUN OR PEAK FIELD =  .001  AMPS/M"), 1);
  EXPECT_EQ(count(out, "RADIATED POWER =  2  WATTS"), 1);
  EXPECT_EQ(count(out, "CHOICE:? 9"), 1) << "a data type out of 1 to 4 is asked again";
  EXPECT_EQ(count(out, zones({"ORDINATE", " 180 ", " 180 ", " (LEFT SIDE)"})), 1);
  // With one point every bound in the header is its z of 3 or its phase of 180, and the only curve
  // row pairs those two values.
  const std::vector<std::string> expected = {" 3 , 3 , 180 , 180 , 180 , 180 ", " 3 , 180 ",
                                             "-1.234 ,-1.234 "};
  EXPECT_EQ(split_lines(read_file(dir / "P2.DAT")), expected);
}

// The directions on each page, from the rows below each page heading.
std::vector<std::vector<int>> pages_shown(const std::vector<std::string>& out) {
  std::vector<std::vector<int>> pages;
  bool in_page = false;
  for (const std::string& line : out) {
    // rfind at position 0 only tests whether the line starts with "(THETA)".
    if (line.rfind("(THETA)", 0) == 0) {
      pages.emplace_back();
      in_page = true;
    } else if (line.empty()) {
      in_page = false;
    } else if (in_page) {
      // std::stoi skips leading blanks and stops at the first comma, giving the zenith angle; no
      // row is taken before the first heading because in_page starts false.
      pages.back().push_back(std::stoi(line));
    }
  }
  return pages;
}

// Inclusive at both ends, so range(20, 25) holds six values.
std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

// Three Y answers turn pages and the fourth page is the first again before N ends the listing; t
// and X are refused before T is taken for both abscissa and ordinate.
TEST(PostprocPattern, GainPatternIsPagedAndTheTotalGainPlottedAgainstZenith) {
  ScratchDir dir;
  write_file(dir / "PAT1.OUT", gain_pattern(25));
  const RunResult run = run_program(
      VORELIX_POSTPROC,
      script({"PAT1", "Y", "Y", "Y", "N", "t", "T", "X", "T", "N", "1", "N", "N", "PLOT1", "N"}),
      dir.path());
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> out = split_lines(run.output);
  // Consecutive pages overlap by one row: 10 ends the first page and opens the second, and 20 ends
  // the second and opens the third.
  const std::vector<std::vector<int>> pages = {range(1, 10), range(10, 20), range(20, 25),
                                               range(1, 10)};
  EXPECT_EQ(pages_shown(out), pages);
  EXPECT_EQ(count(out, "                      RADIATION PATTERN DATA"), 4);
  EXPECT_EQ(count(out, zones({"ZENITH", "AZIMUTH", "VERTICAL", "HORIZONTAL", "TOTAL"})), 4);
  EXPECT_EQ(count(out, zones({"(THETA)", "(PHI)", "PATTERN (dB)", "PATTERN (dB)", "PATTERN (dB)"})),
            4);
  // The zenith 25 row: 25 - 30 gives -5 dB, with horizontal -999.
  EXPECT_EQ(count(out, zones({" 25 ", " 0 ", "-5 ", "-999 ", "-5 "})), 1);
  EXPECT_EQ(count(out, "ABSCISSA DATA: (Theta/Phi) ? t"), 1);
  EXPECT_EQ(count(out, "ORDINATE DATA (Vertical/Horizontal/Total) ? X"), 1);
  EXPECT_EQ(count(out, "ADD MORE DATA FROM FILE 'PAT1.OUT' (Y/N) ? N"), 1);

  // The range line covers zenith 1 to 25 and total gain -29 to -5, followed by one row per
  // direction and the end row.
  std::vector<std::string> expected = {" 1 , 25 ,-29 ,-5 "};
  for (int i = 1; i <= 25; ++i)
    expected.push_back(" " + std::to_string(i) + " ," + std::to_string(i - 30) + " ");
  expected.push_back("-1.234 ,-1.234 ");
  EXPECT_EQ(split_lines(read_file(dir / "PLOT1.DAT")), expected);
}

// Abscissa P plots against azimuth and the later answers pick the E-phi phase, so the rows pair
// azimuth 90 with phases 0, 90 and 180, and format 3 writes no range line.
TEST(PostprocPattern, FieldPatternPageUsesTheMasksAndOnlyTheFirstLetterCounts) {
  ScratchDir dir;
  write_file(dir / "PATV.OUT", kFieldPattern);
  const RunResult run = run_program(
      VORELIX_POSTPROC, script({"PATV", "N", "P", "ET", "1", "P", "2", "N", "3", "PLOT1", "N"}),
      dir.path());
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> out = split_lines(run.output);
  EXPECT_EQ(count(out, "RADIAL DISTANCE =  10  METERS"), 1);
  EXPECT_EQ(count(out, "POWER LEVEL =  1.5  WATTS"), 1);
  EXPECT_EQ(count(out, zones({" ZENITH   AZIMUTH", "     E(THETA)  ", "      E(PHI)"})), 1);
  EXPECT_EQ(
      count(out, zones({"(THETA)   (PHI)", "MAG(V/M)   PHASE(DEG)", "MAG(V/M)   PHASE(DEG)"})), 1);
  // Magnitudes print in E format with three decimals and angles with two decimals, so .012 shows
  // as 1.200E-02 and phase 45 as 45.00.
  EXPECT_EQ(
      count(out, "  0.00     90.00            1.200E-02    45.00           0.000E+00     0.00"), 1);
  EXPECT_EQ(
      count(out, " 10.00     90.00            1.180E-02   %-135.00           2.500E-03    90.00"),
      1);
  // "ET" reads as "E": the data type is asked, then the component again.
  EXPECT_EQ(count(out, "ORDINATE DATA:    T = E-THETA COMPONENT"), 2);
  EXPECT_EQ(count(out, "DATA TYPE:     1 - MAGINTUDE"), 2);
  EXPECT_EQ(count(out, "               2 - PHASE"), 2);
  const std::vector<std::string> expected = {" 90 , 0 ", " 90 , 90 ", " 90 , 180 ",
                                             "-1.234 ,-1.234 "};
  EXPECT_EQ(split_lines(read_file(dir / "PLOT1.DAT")), expected);
}

// Curves of 300 directions take 301 rows each: five fit in the 1600 rows of
// the plot table, a sixth is refused.
TEST(PostprocPattern, ACurveBeyondThePlotTableIsRefused) {
  ScratchDir dir;
  write_file(dir / "BIG.OUT", gain_pattern(300));
  std::string input = script({"BIG", "N"});
  for (int c = 1; c <= 5; ++c) input += script({"T", "V", "Y"});
  input += script({"Y", "N", "3", "PLOT1", "N"});
  const RunResult run = run_program(VORELIX_POSTPROC, input, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> out = split_lines(run.output);
  EXPECT_EQ(count(out, "NO ROOM FOR ANOTHER CURVE: THE PLOT TABLE HOLDS 1600 ROWS"), 2);
  EXPECT_EQ(count(out, "                        ++++ SELECT PLOT DATA ++++"), 5);
  const std::vector<std::string> rows = split_lines(read_file(dir / "PLOT1.DAT"));
  // 1505 rows are five curves of 300 rows plus one separator or end row each; a sixth curve would
  // bring the total to 1806, above 1600.
  ASSERT_EQ(rows.size(), 5u * 301u);
  // Index 300 is the separator after the first curve, and the next row starts the second curve at
  // zenith 1 with gain -29.
  EXPECT_EQ(rows[300], " 1.234 ,-1.234 ");
  EXPECT_EQ(rows[301], " 1 ,-29 ");
  EXPECT_EQ(rows.back(), "-1.234 ,-1.234 ");
}

}  // namespace
}  // namespace vorelix::test_support
