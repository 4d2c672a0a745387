/*
 * Checks the plot-data writer and its range finder on curves built in memory. curves_of lays
 * curves out in plot_rows from row 1, with a marker row after each. find_plot_ranges walks those
 * rows to find the last row and the axis ranges, and write_plot_rows prints the rows with the
 * ranges it is given. Formats 1 and 2 open with a range line and format 3 has none. Format 2 gives
 * the last two curves separate scales, and currents data is walked by its own per-curve row counts
 * rather than by item_count.
 */
#include "postproc/plot_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::postproc {
using namespace common;
using namespace test_support;
namespace {

// Curves of a near-field or pattern selection stored as the views store
// them: item_count rows each, a separator after each but the last, the end
// row after the last.
std::unique_ptr<PostprocData> curves_of(char kind,
                                        const std::vector<std::vector<PlotRow>>& curves) {
  auto data = std::make_unique<PostprocData>();
  data->file_kind = kind;
  // The range walk steps item_count rows at a time, so every curve passed in must have the first
  // curve's length.
  data->item_count = static_cast<int>(curves.front().size());
  // plot_rows is indexed from 1: two four-point curves fill rows 1-4, the separator 5, rows 6-9
  // and the end row 10.
  int row = 1;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    for (const PlotRow& p : curves[c]) data->plot_rows(row++) = p;
    data->plot_rows(row++) = c + 1 < curves.size() ? PlotRow{kSeparatorAbscissa, kSeparatorOrdinate}
                                                   : PlotRow{kEndAbscissa, kEndOrdinate};
  }
  return data;
}

std::vector<std::string> plot_file(const PostprocData& data, int format) {
  std::ostringstream s;
  // Every line is ended with CR LF; the check below confirms that the first LF follows a CR.
  TextOut file(s, "\r\n");
  // The ranges are found on the same data and handed to the writer, which prints them as given.
  write_plot_rows(file, data, format, find_plot_ranges(data, format));
  EXPECT_EQ(s.str().find('\n'), s.str().find("\r\n") + 1) << "lines end with CR LF";
  return test_support::split_lines(s.str());
}

const std::vector<PlotRow> kCurve1 = {{0, 2}, {1, -3}, {2, 5}, {3, 1}};
const std::vector<PlotRow> kCurve2 = {{0, 10}, {1, 20}, {2, 15}, {-1, 12}};

TEST(PlotDataFile, TwoCurvesOfFourPointsInFormatOneGiveElevenLines) {
  const auto data = curves_of('E', {kCurve1, kCurve2});
  // Range line: abscissa -1..3 over both curves, ordinate -3 from curve 1 up to 20 from curve 2.
  // Then come the ten stored rows, with the separator printed as 1.234 ,-1.234 and the end row as
  // -1.234 ,-1.234.
  const std::vector<std::string> expected = {
      "-1 , 3 ,-3 , 20 ", " 0 , 2 ",  " 1 ,-3 ",  " 2 , 5 ",  " 3 , 1 ",         " 1.234 ,-1.234 ",
      " 0 , 10 ",         " 1 , 20 ", " 2 , 15 ", "-1 , 12 ", "-1.234 ,-1.234 ",
  };
  EXPECT_EQ(plot_file(*data, 1), expected);
}

TEST(PlotDataFile, FormatThreeHasNoRangeLine) {
  const auto data = curves_of('D', {kCurve1, kCurve2});
  const std::vector<std::string> lines = plot_file(*data, 3);
  // Ten lines are the ten stored rows alone.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.front(), " 0 , 2 ");
  EXPECT_EQ(lines.back(), "-1.234 ,-1.234 ");
}

TEST(PlotDataFile, FormatTwoGivesTheLeftScaleTheFirstCurveAndTheRightScaleTheSecond) {
  const auto data = curves_of('H', {kCurve1, kCurve2});
  const PlotRanges r = find_plot_ranges(*data, 2);
  EXPECT_EQ(r.left_min, -3.0f);
  EXPECT_EQ(r.left_max, 5.0f);
  EXPECT_EQ(r.ordinate_min, 10.0f);
  EXPECT_EQ(r.ordinate_max, 20.0f);
  EXPECT_EQ(r.last_plot_row, 10);
  // Six numbers: abscissa -1..3, the left scale -3..5 from curve 1, the right scale 10..20 from
  // curve 2.
  EXPECT_EQ(plot_file(*data, 2).front(), "-1 , 3 ,-3 , 5 , 10 , 20 ");
}

TEST(PlotDataFile, FormatTwoWithMoreCurvesUsesTheLastTwo) {
  const std::vector<PlotRow> third = {{5, 100}, {6, 50}, {7, 60}, {8, 70}};
  // Rows 4+1+4+1+4+1 = 15. The left scale is curve 2 (10..20) and the right is the third curve
  // (50..100), while the abscissa still spans all three, from -1 in curve 2 to 8 in the third.
  const auto data = curves_of('E', {kCurve1, kCurve2, third});
  const PlotRanges r = find_plot_ranges(*data, 2);
  EXPECT_EQ(r.left_min, 10.0f);
  EXPECT_EQ(r.left_max, 20.0f);
  EXPECT_EQ(r.ordinate_min, 50.0f);
  EXPECT_EQ(r.ordinate_max, 100.0f);
  EXPECT_EQ(r.abscissa_min, -1.0f);
  EXPECT_EQ(r.abscissa_max, 8.0f);
  EXPECT_EQ(r.last_plot_row, 15);
}

TEST(PlotDataFile, FormatTwoWithOneCurveUsesItsRangeForBothScales) {
  const auto data = curves_of('V', {kCurve1});
  // Abscissa 0..3, and the single curve's -3..5 fills both scale pairs.
  EXPECT_EQ(plot_file(*data, 2).front(), " 0 , 3 ,-3 , 5 ,-3 , 5 ");
}

// Data rows equal to the markers are data: only the row after a curve is
// looked at.
TEST(PlotRanges, DataRowsThatLookLikeMarkersAreData) {
  // The first point equals the end row and the second equals the separator; with item_count 2 the
  // walk still reads 2+1+2+1 = 6 rows.
  const std::vector<PlotRow> curve = {{-1.234f, -1.234f}, {1.234f, -1.234f}};
  const auto data = curves_of('E', {curve, curve});
  const PlotRanges r = find_plot_ranges(*data, 1);
  EXPECT_EQ(r.last_plot_row, 6);
  EXPECT_EQ(r.abscissa_min, -1.234f);
  EXPECT_EQ(r.abscissa_max, 1.234f);
}

TEST(PlotRanges, CurrentsCurvesAreWalkedByTheirRowCounts) {
  auto data = std::make_unique<PostprocData>();
  data->file_kind = 'C';
  data->item_count = 2;
  const PlotRow rows[] = {{0, 1},
                          {1, 2},
                          {2, 3},
                          {kSeparatorAbscissa, kSeparatorOrdinate},
                          {0, -7},
                          {0.5f, 8},
                          {kEndAbscissa, kEndOrdinate}};
  // Curve 1 has three rows though item_count is 2, so a walk by item_count would take a data row
  // for the separator.
  for (int i = 0; i < 7; ++i) data->plot_rows(i + 1) = rows[i];
  data->curve_count = 2;
  data->curve_rows(1) = 3;
  data->curve_rows(2) = 2;
  data->next_plot_row = 7;
  // Left scale 1..3 from curve 1, right scale -7..8 from curve 2, abscissa up to 2; the last row
  // is 3+1+2+1 = 7.
  const PlotRanges r = find_plot_ranges(*data, 2);
  EXPECT_EQ(r.left_min, 1.0f);
  EXPECT_EQ(r.left_max, 3.0f);
  EXPECT_EQ(r.ordinate_min, -7.0f);
  EXPECT_EQ(r.ordinate_max, 8.0f);
  EXPECT_EQ(r.abscissa_max, 2.0f);
  EXPECT_EQ(r.last_plot_row, 7);
}

TEST(PlotRanges, ARangeNoRowTouchesKeepsItsSentinels) {
  auto data = std::make_unique<PostprocData>();
  data->file_kind = 'C';
  data->curve_count = 1;
  data->curve_rows(1) = 0;
  data->plot_rows(1) = {kEndAbscissa, kEndOrdinate};
  data->next_plot_row = 1;
  // No data row touches the ranges, so the minima stay at 9.999999E+35 and the maxima at
  // -9.999999E+35, and they are printed as they stand.
  const std::vector<std::string> expected = {
      " 9.999999E+35 ,-9.999999E+35 , 9.999999E+35 ,-9.999999E+35 ", "-1.234 ,-1.234 "};
  EXPECT_EQ(plot_file(*data, 1), expected);
}

}  // namespace
}  // namespace vorelix::postproc
