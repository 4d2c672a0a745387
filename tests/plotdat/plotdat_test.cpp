// plotdat through the real program on small plot data files of the three
// formats and on files that are not plot data.  The pictures are drawn as SVG
// and read back: each curve is one plotted line in a group of its own, whose
// path starts with the legend sample and goes on with the curve's points, so
// the points' screen positions can be checked against the axes the file asks
// for.  Tests that draw are skipped where gnuplot is not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

namespace fs = std::filesystem;

// A point in SVG screen units, x to the right and y downwards, as read from a path; data points
// passed to `screen` use the same type.
struct Point {
  double x = 0, y = 0;
};
using Curve = std::vector<Point>;

std::string fixture(const std::string& name) {
  return std::string(VORELIX_SOURCE_DIR) + "/tests/plotdat/fixtures/" + name;
}

bool have_gnuplot() { return std::system("command -v gnuplot > /dev/null 2>&1") == 0; }

// A macro and not a function, because GTEST_SKIP returns from the test body it is written in. The
// tests that never draw do without it.
#define NEEDS_GNUPLOT() \
  if (!have_gnuplot()) GTEST_SKIP() << "gnuplot is not installed (Debian package gnuplot-nox)"

// Runs the built plotdat in `dir`. The failure tests give `path` and `tmpdir` to choose the search
// path and the temporary directory; the other tests pass them empty.
ArgumentRun plotdat(const std::vector<std::string>& args, const fs::path& dir,
                    const std::string& path = "", const std::string& tmpdir = "") {
  return run_with_arguments(VORELIX_PLOTDAT, args, dir, path, tmpdir);
}

// The points of every plotted line, one list per plot, the legend sample left out.
std::vector<Curve> plotted_curves(const std::string& svg) {
  // Takes the d attribute of the first <path> after a plot group marker; gnuplot writes it in
  // single quotes.
  static const std::regex kPath("<path [^>]*d='([^']*)'");
  // Plain or negative decimals; the path letters M and L between them do not match and are
  // skipped.
  static const std::regex kNumber(R"(-?\d+(?:\.\d+)?)");
  std::vector<Curve> curves;
  const std::string marker = "<g id=\"gnuplot_plot_";
  // Each group marker starts one plot, and the next search begins one character past the marker
  // found, so it finds the next plot.
  for (std::size_t at = svg.find(marker); at != std::string::npos; at = svg.find(marker, at + 1)) {
    std::smatch path;
    const std::string rest = svg.substr(at);
    // No path anywhere after the marker ends the scan.
    if (!std::regex_search(rest, path, kPath)) break;
    const std::string d = path[1];
    Curve curve;
    std::size_t subpath = 0;
    // Splits d at each M (move-to). Subpath 0 is the legend sample, and each later one is a run of
    // the curve, so a curve broken into several runs is joined into one list of points.
    for (std::size_t m = d.find('M'); m != std::string::npos; m = d.find('M', m + 1), ++subpath) {
      if (subpath == 0) continue;  // the legend sample
      const std::size_t end = d.find('M', m + 1);
      // For the last subpath `end` is npos, which substr takes as "to the end"; otherwise end - m
      // is the part's length.
      const std::string part = d.substr(m, end == std::string::npos ? end : end - m);
      std::vector<double> v;
      for (std::sregex_iterator i(part.begin(), part.end(), kNumber), e; i != e; ++i) {
        v.push_back(std::stod(i->str()));
      }
      // The numbers pair up as x,y, and an odd last number is dropped.
      for (std::size_t k = 0; k + 1 < v.size(); k += 2) curve.push_back({v[k], v[k + 1]});
    }
    // A plot whose path holds only the legend sample gives an empty curve, which keeps the curves'
    // indexes in plot order.
    curves.push_back(curve);
  }
  return curves;
}

// The screen coordinates of the frame's sides; top is less than bottom because y grows downwards.
struct Border {
  double left, top, right, bottom;
};

// The rectangle gnuplot draws around a cartesian plot.
Border plot_border(const std::string& svg) {
  // Matches a closed path M left,top L left,bottom L right,bottom L right,top L left,top Z. The
  // back references force the corners to share their sides, so other paths do not match.
  static const std::regex kBorder(
      R"(d='M([\d.]+),([\d.]+) L\1,([\d.]+) L([\d.]+),\3 L\4,\2 L\1,\2 Z)");
  Border b{};
  // The last match wins, and a picture with no such rectangle gives all zeros.
  for (std::sregex_iterator i(svg.begin(), svg.end(), kBorder), e; i != e; ++i) {
    b = {std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[4]), std::stod((*i)[3])};
  }
  return b;
}

// Where gnuplot puts a data point for the given axis ranges.
Point screen(const Border& b, double x0, double x1, double y0, double y1, Point p) {
  // Maps the axis ranges linearly onto the frame. With left 100, right 500 and x from 0 to 8, x =
  // 2 lands at 100 + 2/8 × 400 = 200. y is measured up from the bottom.
  return {b.left + (p.x - x0) / (x1 - x0) * (b.right - b.left),
          b.bottom - (p.y - y0) / (y1 - y0) * (b.bottom - b.top)};
}

// Allows 0.6 screen units in each direction.
void expect_near(Point a, Point b, double tolerance = 0.6) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

// Counts the points of each curve, compared as one vector so that a missing or extra curve shows
// in a single failure.
std::vector<std::size_t> sizes(const std::vector<Curve>& curves) {
  std::vector<std::size_t> s;
  for (const Curve& c : curves) s.push_back(c.size());
  return s;
}

// Polar plots are checked by distances from the centre point, which do not depend on where the
// plot sits in the picture.
double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Each test gets its own scratch directory. render writes picture.svg there and returns its text.
class Plotdat : public ::testing::Test {
 protected:
  std::string render(std::vector<std::string> args) {
    // The picture name is the last argument, after the input files.
    args.push_back("picture.svg");
    const ArgumentRun run = plotdat(args, dir.path());
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return read_file(dir / "picture.svg");
  }
  ScratchDir dir;
};

TEST_F(Plotdat, OneScaleDrawsEachCurveOnTheAxesOfTheRangeLine) {
  NEEDS_GNUPLOT();
  const std::string svg = render({fixture("one_scale.DAT")});
  const std::vector<Curve> curves = plotted_curves(svg);
  ASSERT_EQ(sizes(curves), (std::vector<std::size_t>{5, 3}));  // markers not drawn
  // The range line 0,8,-10,6 is wider than the data (0..4, -2..6).
  const Border b = plot_border(svg);
  const std::vector<Curve> data{{{0, -2}, {1, 0}, {2, 2}, {3, 4}, {4, 6}},
                                {{0, 6}, {2, 2}, {4, -2}}};
  // Each plotted point must sit where the file's range puts it, not where the data's own extent
  // would.
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t i = 0; i < data[c].size(); ++i) {
      expect_near(curves[c][i], screen(b, 0, 8, -10, 6, data[c][i]));
    }
  }
}

TEST_F(Plotdat, TwoScalesPutTheSecondCurveOnTheRightScale) {
  NEEDS_GNUPLOT();
  const std::string svg = render({fixture("two_scales.DAT")});
  const std::vector<Curve> curves = plotted_curves(svg);
  ASSERT_EQ(sizes(curves), (std::vector<std::size_t>{4, 4}));
  // Left scale 0..20, right scale 0..200: the ordinates 0,5,10,5 of the first
  // curve and 0,50,100,50 of the second land on the same points.
  const Border b = plot_border(svg);
  const Curve left{{0, 0}, {1, 5}, {2, 10}, {3, 5}};
  for (std::size_t i = 0; i < 4; ++i) {
    expect_near(curves[0][i], screen(b, 0, 3, 0, 20, left[i]));
    // The same screen point shows that the right scale is 0..200: 5 of 20 and 50 of 200 both sit a
    // quarter of the way up.
    expect_near(curves[0][i], curves[1][i]);
  }
}

TEST_F(Plotdat, RowsWithoutFieldAndPointsWithoutPhaseAreLeftOut) {
  NEEDS_GNUPLOT();
  // Format 1: the -999 row (no field) is not drawn.
  write_file(dir / "NULL.DAT",
             " 0 , 2 ,-30 , 10 \r\n 0 ,-999 \r\n 1 , 0 \r\n 2 , 5 \r\n-1.234 ,-1.234 \r\n");
  // The header 0,2,-30,10 sets the axes; of the three rows, the -999 row is dropped and two points
  // remain.
  std::string svg = render({dir / "NULL.DAT"});
  std::vector<Curve> curves = plotted_curves(svg);
  ASSERT_EQ(sizes(curves), (std::vector<std::size_t>{2}));
  // The first drawn point is (1, 0), the row after the -999 one, on axes 0..2 and -30..10.
  expect_near(curves[0][0], screen(plot_border(svg), 0, 2, -30, 10, {1, 0}));
  // Format 2 with --phase: where the magnitude is 0 the phase is left out.
  write_file(dir / "CUR.DAT",
             " 0 , 2 , 0 , 1 ,-90 , 90 \r\n 0 , 0 \r\n 1 , 1 \r\n 2 , 0 \r\n 1.234 ,-1.234 \r\n"
             " 0 , 0 \r\n 1 , 45 \r\n 2 , 0 \r\n-1.234 ,-1.234 \r\n");
  // The magnitudes are 0, 1, 0 and the phases 0, 45, 0. With --phase only the phase at magnitude 1
  // is kept, so the curves have 3 and 1 points.
  curves = plotted_curves(render({"--phase", (dir / "CUR.DAT").string()}));
  EXPECT_EQ(sizes(curves), (std::vector<std::size_t>{3, 1}));
  // Without --phase both curves keep all three points.
  curves = plotted_curves(render({(dir / "CUR.DAT").string()}));
  EXPECT_EQ(sizes(curves), (std::vector<std::size_t>{3, 3}));
}

TEST_F(Plotdat, PolarDbPlotDrawsValuesBelowTheFloorAtTheCentre) {
  NEEDS_GNUPLOT();
  // Angles 0, 45, 90, 135, 180 with -999, -3, 0, -3, -10 dB; the peak 0 dB
  // gives the floor -40 dB by default, so the radii are 0, 37, 40, 37, 30.
  for (const auto& [options, floor] : std::vector<std::pair<std::vector<std::string>, double>>{
           {{}, -40.0}, {{"--floor", "-20"}, -20.0}}) {
    std::vector<std::string> args = options;
    args.push_back(fixture("polar_db.DAT"));
    const Curve curve = plotted_curves(render(args)).at(0);
    ASSERT_EQ(curve.size(), 5u);
    const std::vector<double> values{-999, -3, 0, -3, -10};
    // curve[0] is the -999 point drawn at the centre. The 0 dB point lies 0 - floor units out (40
    // with the default floor), so dividing its distance by that gives the screen length of one dB.
    const double unit = distance(curve[0], curve[2]) / (0 - floor);
    for (std::size_t i = 1; i < 5; ++i) {
      // The radius is the value in dB above the floor, clamped at 0. For -10 it is 30 with the
      // default floor and 10 with --floor -20.
      EXPECT_NEAR(distance(curve[0], curve[i]) / unit, std::max(values[i], floor) - floor, 0.4)
          << "floor " << floor << ", point " << i;
    }
  }
}

TEST_F(Plotdat, PolarAngleIsTheAbscissaInDegrees) {
  NEEDS_GNUPLOT();
  // Radii 0, 2, 4, 1 (LF line ends) at 0, 90, 180, 270 degrees; the first
  // point is the centre.
  const double degree = std::acos(-1.0) / 180;
  for (const bool zenith : {false, true}) {
    SCOPED_TRACE(zenith ? "--zenith" : "no option");
    std::vector<std::string> args;
    if (zenith) args.push_back("--zenith");
    args.push_back(fixture("polar_linear_lf.DAT"));
    // Screen directions (y grows downwards): 0 degrees on the right growing
    // counter-clockwise, or at the top growing clockwise.
    const auto dx = [&](double d) { return zenith ? std::sin(d * degree) : std::cos(d * degree); };
    const auto dy = [&](double d) {
      return zenith ? -std::cos(d * degree) : -std::sin(d * degree);
    };
    const Curve curve = plotted_curves(render(args)).at(0);
    ASSERT_EQ(curve.size(), 4u);
    // The point at 90 degrees has radius 2, so half its distance from the centre is one unit.
    const double unit = distance(curve[0], curve[1]) / 2;
    const double angles[] = {90, 180, 270}, values[] = {2, 4, 1};
    for (int i = 0; i < 3; ++i) {
      // Each point is the centre plus radius × unit along its angle's screen direction. At 180
      // degrees without --zenith, radius 4 lands 4 units left of the centre.
      expect_near(curve[static_cast<std::size_t>(i) + 1],
                  {curve[0].x + dx(angles[i]) * values[i] * unit,
                   curve[0].y + dy(angles[i]) * values[i] * unit});
    }
  }
}

TEST_F(Plotdat, MirrorDrawsTheOtherHalfLabelledWithNegativeAngles) {
  NEEDS_GNUPLOT();
  const std::string svg = render({"--zenith", "--mirror", fixture("polar_linear_lf.DAT")});
  const Curve curve = plotted_curves(svg).at(0);
  ASSERT_EQ(curve.size(), 8u);  // 0, 90, 180, 270, then -270, -180, -90, -0
  // Each point of the second half is the first half's point reflected on
  // the vertical axis through the centre (0 degrees at the top).
  for (std::size_t i = 0; i < 4; ++i) {
    // A reflection in the vertical line through the centre keeps y and maps x to 2 × centre.x − x.
    // Point i pairs with 7 − i because the mirrored half runs back.
    expect_near(curve[7 - i], {2 * curve[0].x - curve[i].x, curve[i].y});
  }
  // On the mirrored side the angle labels read negative, and the 270° label of the plain plot is
  // gone.
  EXPECT_NE(svg.find("<text>-90°</text>"), std::string::npos);
  EXPECT_EQ(svg.find("<text>270°</text>"), std::string::npos);
}

TEST_F(Plotdat, SeveralFilesAndPngNextToTheFirstFile) {
  NEEDS_GNUPLOT();
  // Two files draw all their curves into one picture, in file order.
  const std::string svg = render({fixture("one_scale.DAT"), fixture("one_scale.DAT")});
  EXPECT_EQ(sizes(plotted_curves(svg)), (std::vector<std::size_t>{5, 3, 5, 3}));
  fs::copy_file(fixture("polar_db.DAT"), dir / "RUN1.DAT");
  // Without a picture name, plotdat writes a PNG named after the first file, with .DAT replaced by
  // .png, and prints that name.
  const ArgumentRun run = plotdat({"RUN1.DAT"}, dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out, "RUN1.png\n");
  // Only the eight-byte PNG signature is checked, not the image.
  EXPECT_EQ(read_file(dir / "RUN1.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// Needs no gnuplot: every case is refused while the file is read, and no picture is left.
TEST_F(Plotdat, RefusesFilesThatAreNotPlotData) {
  struct Case {
    const char* name;
    std::string contents;
    const char* reason;
  };
  // The "too long" case holds 2u << 20 = 2097152 zeros, twice the 1048576-byte bound its message
  // names.
  const std::vector<Case> cases{
      {"empty", "", "it is empty"},
      {"result file", " 1 , 6.276378E-03 ,C\r\n 0 , 0 , 0 , 0 \r\n", "line 1: 3 fields"},
      {"text", " 0 , 1 \r\n abc , 2 \r\n-1.234 ,-1.234 \r\n", "line 2: \"abc\" is not a number"},
      {"row of three", " 0 , 4 , 0 , 1 \r\n 0 , 1 \r\n 1 , 2 , 3 \r\n", "line 3: 3 fields"},
      {"cut short", " 0 , 4 , 0 , 1 \r\n 0 , 1 \r\n 1 , 2 \r\n", "does not end with the end row"},
      {"separator first", " 1.234 ,-1.234 \r\n 0 , 1 \r\n-1.234 ,-1.234 \r\n",
       "line 1: a curve separator"},
      {"no curve", " 0 , 4 , 0 , 1 \r\n-1.234 ,-1.234 \r\n", "no curve before the end row"},
      {"binary", std::string("\x00\x01\xfe\xff", 4), "not plain text"},
      {"infinite field", " 0 , 1 \r\n 1 , 1E999 \r\n-1.234 ,-1.234 \r\n",
       "line 2: \"1E999\" is not a finite number"},
      {"infinite range", " 0 , 1E999 , 0 , 1 \r\n 0 , 1 \r\n-1.234 ,-1.234 \r\n",
       "line 1: \"1E999\" is not a finite number"},
      {"nan", " 0 , 1 \r\n NAN , 1 \r\n-1.234 ,-1.234 \r\n", "\"NAN\" is not a number"},
      {"too long", std::string(2u << 20, '0'), "longer than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dir / "BAD.DAT", c.contents);
    const ArgumentRun run = plotdat({"BAD.DAT", "bad.svg"}, dir.path());
    EXPECT_EQ(run.exit_status, 1);
    // Each message starts with the program's name and the file name as given.
    EXPECT_EQ(run.err.rfind("plotdat: BAD.DAT", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "bad.svg"));
  }
}

TEST_F(Plotdat, InputIsBoundedAndOptionsChecked) {
  // A device of endless zeros is read only up to the bound.
  const ArgumentRun zero = plotdat({"/dev/zero", "z.png"}, dir.path());
  // /dev/zero never ends, so this returning at all shows that reading stops at the bound; the
  // content is then refused.
  EXPECT_EQ(zero.exit_status, 1);
  EXPECT_NE(zero.err.find("/dev/zero: not a plot data file"), std::string::npos) << zero.err;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each case fails on its options before any file is read; A.DAT does not exist, and the expected
  // message is the option's.
  const std::vector<Case> cases{
      {{"--floor", "nan", "A.DAT"}, "--floor: \"nan\" is not a finite number of dB"},
      {{"--floor", "inf", "A.DAT"}, "--floor: \"inf\" is not a finite number of dB"},
      {{"--floor", "-1e999", "A.DAT"}, "is not a finite number of dB"},
      {{"--size", "99999x99999", "A.DAT"}, "--size: give the size as WIDTHxHEIGHT"},
      {{"--size", "0x600", "A.DAT"}, "--size: give the size as WIDTHxHEIGHT"},
      {{"--db", "--linear", "A.DAT"}, "--db and --linear exclude each other"},
      {{"--title"}, "--title: expected one argument"},
      {{"--bogus", "A.DAT"}, "unknown option --bogus"},
      {{}, "give at least one plot data file"},
  };
  for (const Case& c : cases) {
    const ArgumentRun run = plotdat(c.args, dir.path());
    // Option errors exit with 2 and begin with the usage line, where file errors give 1.
    EXPECT_EQ(run.exit_status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("usage: plotdat", 0), 0u) << run.err;
  }
  const ArgumentRun help = plotdat({"--help"}, dir.path());
  EXPECT_EQ(help.exit_status, 0);
  for (const char* option :
       {"--title", "--xlabel", "--ylabel", "--y2label", "--legend", "--zenith", "--mirror",
        "--phase", "--db", "--linear", "--floor", "--size", "--help"}) {
    // Each option must appear with a space on either side, so a name cannot match inside a longer
    // one.
    EXPECT_NE(help.out.find(std::string(" ") + option + " "), std::string::npos) << option;
  }
}

TEST_F(Plotdat, MissingFileAndMixedFormats) {
  // The message ends with the system's reason in parentheses.
  ArgumentRun run = plotdat({"NONE.DAT"}, dir.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "plotdat: NONE.DAT: cannot be read (No such file or directory)\n");
  run = plotdat({fixture("one_scale.DAT"), fixture("polar_db.DAT"), "x.svg"}, dir.path());
  EXPECT_EQ(run.exit_status, 1);
  // Files of format 1 and format 3 cannot share one picture.
  EXPECT_NE(run.err.find("all are of format 1 or all of format 3"), std::string::npos);
}

// A stand-in for gnuplot in a private search path.
void fake_gnuplot(const fs::path& bin, const std::string& body) {
  // Writes a shell script named gnuplot into `bin`. Put first on the search path, it is run in
  // place of any real gnuplot.
  fs::create_directory(bin);
  write_file(bin / "gnuplot", "#!/bin/sh\n" + body + "\n");
  // owner_all replaces the permissions with read, write and execute for the owner.
  fs::permissions(bin / "gnuplot", fs::perms::owner_all);
}

TEST_F(Plotdat, FailedPictureLeavesTheOldOneAndSaysWhy) {
  write_file(dir / "old.png", "the old picture");
  // Given to plotdat as its temporary directory, which must be empty again after every run.
  const ScratchDir temporary;
  struct Case {
    const char* name;
    std::string gnuplot;  // empty: none on the search path
    std::string message;
  };
  // The signal case prints partial output and then kills its own shell with SIGXFSZ, which is
  // signal 25 on Linux.
  const std::vector<Case> cases{
      {"missing", "",
       "plotdat: cannot draw old.png: gnuplot not found: install the Debian package "
       "gnuplot-nox (apt-get install gnuplot-nox)\n"},
      {"error", "cat > /dev/null; echo 'line 3: unknown command' >&2; exit 1",
       "plotdat: cannot draw old.png: gnuplot failed with exit status 1:\nline 3: unknown "
       "command\n"},
      {"signal", "printf partial; kill -XFSZ $$",
       "plotdat: cannot draw old.png: gnuplot was ended by signal 25 (File size limit "
       "exceeded)\n"},
      {"nothing drawn", "cat > /dev/null",
       "plotdat: cannot draw old.png: gnuplot drew no picture\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path bin = dir / (std::string("bin-") + c.name);
    // An empty script means an empty bin directory alone on the search path, so no gnuplot is
    // found at all.
    if (!c.gnuplot.empty()) {
      fake_gnuplot(bin, c.gnuplot);
    } else {
      fs::create_directory(bin);
    }
    // The scripts need /bin and /usr/bin for cat, echo, printf and kill.
    const std::string path = c.gnuplot.empty() ? bin.string() : bin.string() + ":/bin:/usr/bin";
    const ArgumentRun run =
        plotdat({fixture("one_scale.DAT"), "old.png"}, dir.path(), path, temporary.path());
    EXPECT_EQ(run.exit_status, 1);
    // Whatever way gnuplot failed, its temporary directory has been removed.
    EXPECT_TRUE(fs::is_empty(temporary.path())) << "gnuplot's directory is left behind";
    EXPECT_EQ(run.err, c.message);
    // The old picture is kept, so a new picture only replaces it once drawn.
    EXPECT_EQ(read_file(dir / "old.png"), "the old picture");
  }
}

// A picture name is refused when it names an input file, the deck VORELIX.INP or the spool
// LPT1.PRN, also through a symbolic link, including a dangling link to a spool not yet written.
TEST_F(Plotdat, PictureNeverReplacesTheDeckTheSpoolOrItsInput) {
  NEEDS_GNUPLOT();
  // The input is named in.svg, so the picture name can equal the input name.
  fs::copy_file(fixture("one_scale.DAT"), dir / "in.svg");
  write_file(dir / "VORELIX.INP", "deck");
  fs::create_symlink("VORELIX.INP", dir / "deck.png");
  fs::create_symlink("LPT1.PRN", dir / "spool.svg");  // dangling: the spool to be
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"in.svg", "in.svg"}, "plotdat: in.svg is a plot data file read: give another name\n"},
      {{"in.svg", "deck.png"}, "plotdat: deck.png is the geometry deck: give another name\n"},
      {{"in.svg", "spool.svg"},
       "plotdat: spool.svg is the printer spool file: give another name\n"},
  };
  for (const Case& c : cases) {
    const ArgumentRun run = plotdat(c.args, dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, c.message);
  }
  EXPECT_EQ(read_file(dir / "VORELIX.INP"), "deck");
  EXPECT_EQ(read_file(dir / "in.svg"), read_file(fixture("one_scale.DAT")));
  // The dangling link was not followed to create the spool.
  EXPECT_FALSE(fs::exists(dir / "LPT1.PRN"));
  // A picture written through a link replaces the file it points to, and
  // gnuplot's temporary directory is gone afterwards.
  const ScratchDir temporary;
  write_file(dir / "target.svg", "old");
  fs::create_symlink("target.svg", dir / "link.svg");
  // A link to any other file is written through.
  const ArgumentRun run = plotdat({"in.svg", "link.svg"}, dir.path(), "", temporary.path());
  EXPECT_EQ(run.exit_status, 0) << run.err;
  // The link is still a link, and its target now holds the SVG.
  EXPECT_TRUE(fs::is_symlink(dir / "link.svg"));
  EXPECT_EQ(read_file(dir / "target.svg").substr(0, 5), "<?xml");
  EXPECT_TRUE(fs::is_empty(temporary.path()));
}

}  // namespace
}  // namespace vorelix::test_support
