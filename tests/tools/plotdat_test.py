#!/usr/bin/env python3
"""tools/plotdat on small plot data files of the three formats and on files that are not plot data.

    plotdat_test.py PATH/TO/plotdat

The pictures are drawn as SVG and read back: each curve is one plotted line in
a group of its own, whose path starts with the legend sample and goes on with
the curve's points, so the points' screen positions can be checked against the
axes the file asks for. Exits with 77 (skipped) when gnuplot is not installed
and every test that does not need it passed.
"""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

PLOTDAT = None
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
HAVE_GNUPLOT = shutil.which("gnuplot") is not None
needs_gnuplot = unittest.skipUnless(HAVE_GNUPLOT, "gnuplot is not installed (Debian package gnuplot-nox)")


def run_plotdat(*args, env=None):
    return subprocess.run([sys.executable, PLOTDAT, *args], capture_output=True, text=True, env=env)


def fixture(name):
    return os.path.join(FIXTURES, name)


def path_points(d):
    """The subpaths of an SVG path as lists of (x, y)."""
    subpaths = []
    for part in d.split("M")[1:]:
        numbers = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", part)]
        subpaths.append(list(zip(numbers[0::2], numbers[1::2])))
    return subpaths


def plotted_curves(svg):
    """The points of every plotted line, one list per plot, the legend sample left out."""
    curves = []
    for group in svg.split('<g id="gnuplot_plot_')[1:]:
        # The first path after the group's legend text is the plotted line.
        d = re.search(r"<path [^>]*d='([^']*)'", group).group(1)
        subpaths = path_points(d)
        curves.append([point for subpath in subpaths[1:] for point in subpath])
    return curves


def plot_border(svg):
    """Left, top, right and bottom of the rectangle gnuplot draws around a cartesian plot."""
    borders = re.findall(r"d='M([\d.]+),([\d.]+) L\1,([\d.]+) L([\d.]+),\3 L\4,\2 L\1,\2 Z", svg)
    left, top, bottom, right = (float(v) for v in borders[-1])
    return left, top, right, bottom


class Scratch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="plotdat_test_")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def render(self, *args):
        out = os.path.join(self.dir, "picture.svg")
        run = run_plotdat(*args, out)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(out) as f:
            return f.read()

    def assertNear(self, a, b, tolerance=0.6):
        self.assertLessEqual(abs(a[0] - b[0]), tolerance, f"{a} is not at {b}")
        self.assertLessEqual(abs(a[1] - b[1]), tolerance, f"{a} is not at {b}")


def screen_point(border, x_range, y_range):
    """Where gnuplot puts a data point (x, y) inside the border for the given axis ranges."""
    left, top, right, bottom = border

    def at(point):
        x, y = point
        return (left + (x - x_range[0]) / (x_range[1] - x_range[0]) * (right - left),
                bottom - (y - y_range[0]) / (y_range[1] - y_range[0]) * (bottom - top))
    return at


@needs_gnuplot
class Renders(Scratch):
    def test_one_scale_draws_each_curve_on_the_axes_of_the_range_line(self):
        svg = self.render(fixture("one_scale.DAT"))
        curves = plotted_curves(svg)
        self.assertEqual([len(c) for c in curves], [5, 3])  # separator and end row not drawn
        # The range line 0,8,-10,6 is wider than the data (0..4, -2..6).
        at = screen_point(plot_border(svg), (0, 8), (-10, 6))
        data = [[(0, -2), (1, 0), (2, 2), (3, 4), (4, 6)], [(0, 6), (2, 2), (4, -2)]]
        for curve, rows in zip(curves, data):
            for point, row in zip(curve, rows):
                self.assertNear(point, at(row))

    def test_two_scales_put_the_second_curve_on_the_right_scale(self):
        svg = self.render(fixture("two_scales.DAT"))
        curves = plotted_curves(svg)
        self.assertEqual([len(c) for c in curves], [4, 4])
        # Left scale 0..20, right scale 0..200: the ordinates 0,5,10,5 of the
        # first curve and 0,50,100,50 of the second land on the same points.
        at = screen_point(plot_border(svg), (0, 3), (0, 20))
        for point, row in zip(curves[0], [(0, 0), (1, 5), (2, 10), (3, 5)]):
            self.assertNear(point, at(row))
        for a, b in zip(curves[0], curves[1]):
            self.assertNear(a, b)

    def test_polar_db_plot_draws_values_below_the_floor_at_the_centre(self):
        # Angles 0, 45, 90, 135, 180 with -999, -3, 0, -3, -10 dB; the peak 0 dB
        # gives the floor -40 dB by default, so the radii are 0, 37, 40, 37, 30.
        for options, floor in (([], -40.0), (["--floor", "-20"], -20.0)):
            with self.subTest(options=options):
                curve = plotted_curves(self.render(*options, fixture("polar_db.DAT")))[0]
                self.assertEqual(len(curve), 5)
                centre = curve[0]
                radius = [math.dist(centre, p) for p in curve]
                expected = [max(v, floor) - floor for v in (-999, -3, 0, -3, -10)]
                for r, e in zip(radius[1:], expected[1:]):
                    self.assertAlmostEqual(r / radius[2], e / expected[2], delta=0.01)

    def test_polar_angle_is_the_abscissa_in_degrees(self):
        # Radii 0, 2, 4, 1 (LF line ends) at 0, 90, 180, 270 degrees; the first
        # point is the centre.
        cases = (
            ([], lambda deg: (math.cos(math.radians(deg)), -math.sin(math.radians(deg)))),
            (["--zenith"], lambda deg: (math.sin(math.radians(deg)), -math.cos(math.radians(deg)))),
        )
        for options, direction in cases:
            with self.subTest(options=options):
                curve = plotted_curves(self.render(*options, fixture("polar_linear_lf.DAT")))[0]
                self.assertEqual(len(curve), 4)
                centre = curve[0]
                unit = math.dist(centre, curve[1]) / 2
                for point, angle, value in zip(curve[1:], (90, 180, 270), (2, 4, 1)):
                    dx, dy = direction(angle)
                    self.assertNear(point, (centre[0] + dx * value * unit, centre[1] + dy * value * unit))

    def test_several_files_and_png_next_to_the_first_file(self):
        svg = self.render(fixture("one_scale.DAT"), fixture("one_scale.DAT"))
        self.assertEqual([len(c) for c in plotted_curves(svg)], [5, 3, 5, 3])
        data = os.path.join(self.dir, "RUN1.DAT")
        shutil.copy(fixture("polar_db.DAT"), data)
        run = run_plotdat(data)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(self.dir, "RUN1.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


class Refuses(Scratch):
    def test_files_that_are_not_plot_data(self):
        cases = (
            ("empty", b"", "it is empty"),
            ("result file", b" 1 , 6.276378E-03 ,C\r\n 0 , 0 , 0 , 0 \r\n", "line 1: 3 fields"),
            ("text", b" 0 , 1 \r\n abc , 2 \r\n-1.234 ,-1.234 \r\n", '"abc" is not a number'),
            ("row of three", b" 0 , 4 , 0 , 1 \r\n 0 , 1 \r\n 1 , 2 , 3 \r\n", "line 3: 3 fields"),
            ("cut short", b" 0 , 4 , 0 , 1 \r\n 0 , 1 \r\n 1 , 2 \r\n", "does not end with the end row"),
            ("separator first", b" 1.234 ,-1.234 \r\n 0 , 1 \r\n-1.234 ,-1.234 \r\n", "line 1: a curve separator"),
            ("no curve", b" 0 , 4 , 0 , 1 \r\n-1.234 ,-1.234 \r\n", "no curve before the end row"),
            ("binary", b"\x00\x01\xfe\xff", "not plain text"),
        )
        for name, content, reason in cases:
            with self.subTest(name):
                data = os.path.join(self.dir, "BAD.DAT")
                with open(data, "wb") as f:
                    f.write(content)
                out = os.path.join(self.dir, "bad.svg")
                run = run_plotdat(data, out)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(data, run.stderr)
                self.assertIn(reason, run.stderr)
                self.assertFalse(os.path.exists(out))

    def test_missing_file_and_mixed_formats(self):
        run = run_plotdat(os.path.join(self.dir, "NONE.DAT"))
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("NONE.DAT: cannot be read", run.stderr)
        run = run_plotdat(fixture("one_scale.DAT"), fixture("polar_db.DAT"), os.path.join(self.dir, "x.svg"))
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("all are of format 1 or all of format 3", run.stderr)

    def test_missing_gnuplot_names_the_package(self):
        # A search path that holds the Python interpreter and nothing else.
        bare = os.path.join(self.dir, "bin")
        os.mkdir(bare)
        os.symlink(sys.executable, os.path.join(bare, "python3"))
        env = dict(os.environ, PATH=bare)
        run = run_plotdat(fixture("one_scale.DAT"), os.path.join(self.dir, "x.png"), env=env)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("gnuplot not found: install the Debian package gnuplot-nox", run.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "x.png")))


if __name__ == "__main__":
    PLOTDAT = os.path.abspath(sys.argv.pop(1))
    result = unittest.main(exit=False, verbosity=2).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(0 if HAVE_GNUPLOT else 77)
