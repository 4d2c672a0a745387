// sweep --touchstone through the real program: S11 of one source against
// the table's SWR, return loss and impedance; reciprocity of a two-element
// array; two dipoles too far apart to couple against each alone; the files
// read back by scikit-rf; the refused option combinations.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

using C = std::complex<double>;

// Runs the sweep program with these arguments in `dir`; every test passes a ScratchDir path, so
// any file the program writes lands there and can be listed or read afterwards.
ArgumentRun run_sweep(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  return run_with_arguments(VORELIX_SWEEP, args, dir);
}

// A straight wire along z from z0 to z1 at x, `segments` segments.
struct Wire {
  // `x` is shared by both ends and `y` is always written as 0, so each wire lies in the x-z plane;
  // `z0` and `z1` are end heights here, not the reference impedance given by --z0.
  double x, z0, z1;
  // The pulse numbers the sources use follow from this count: each wire adds segments − 1 pulses,
  // numbered on across wires, so two 16-segment wires have centre pulses 8 and 15 + 8 = 23.
  int segments;
};

// An analyzer session of free-space wires and sources (pulse numbers) of 1 V.
std::string session_of(const std::vector<Wire>& wires, const std::vector<int>& source_pulses) {
  std::ostringstream s;
  // The 300 is the frequency the analyzer would start with; the sweep replaces it with its --band,
  // so its value does not change the results.
  s << "C\n300\n1\n" << wires.size() << "\n";
  for (const Wire& w : wires) {
    // Each wire is written as its segment count, the two ends as x,0,z, then the radius .001 and
    // an N answer.
    s << w.segments << "\n"
      << w.x << ",0," << w.z0 << "\n"
      << w.x << ",0," << w.z1 << "\n.001\nN\n";
  }
  // After the wires come the number of sources and one "pulse,1,0" line for each of them;
  // repeating a pulse number gives the shared-pulse script the refusal test needs.
  s << "N\n" << source_pulses.size() << "\n";
  for (const int p : source_pulses) s << p << ",1,0\n";
  // The 0 answers the loads question, and C then Q are the menu commands. The load test below
  // searches for this exact seven-character tail and replaces it, so changing it breaks that test.
  s << "0\nC\nQ\n";
  return s.str();
}

// The numbers of a Touchstone file, per frequency: the frequency text and
// the 2 N^2 numbers after it, in the order of the file.
struct Point {
  std::string mhz;
  std::vector<double> values;
};

// Takes every whitespace-separated token from the data lines, skipping empty lines, '!' comments
// and the '#' option line. It then cuts the tokens into groups of 1 + 2·ports² with no regard to
// line breaks, so a 5-port row split into a line of four pairs plus a continuation line is read
// back whole.
std::vector<Point> touchstone_points(const std::string& text, int ports) {
  std::vector<std::string> tokens;
  for (const std::string& line : split_lines(text)) {
    if (line.empty() || line[0] == '!' || line[0] == '#') continue;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
  }
  std::vector<Point> points;
  // For 2 ports this is 1 + 8 = 9 tokens per frequency; for 5 ports it is 1 + 50 = 51.
  const std::size_t per_point = 1 + 2 * static_cast<std::size_t>(ports * ports);
  // A trailing partial group is not turned into a point; the check after the loop fails the test
  // when one is present.
  for (std::size_t t = 0; t + per_point <= tokens.size(); t += per_point) {
    Point p{tokens[t], {}};
    // std::stod throws on a token that is not a number, and that throw fails the test.
    for (std::size_t k = 1; k < per_point; ++k) p.values.push_back(std::stod(tokens[t + k]));
    points.push_back(p);
  }
  EXPECT_EQ(tokens.size() % per_point, 0u);
  return points;
}

// S(row, column) from 1 of a point: two ports are written column by
// column, the others row by row.
C s_of(const Point& p, int ports, int row, int column) {
  // With RI data each entry is a real,imaginary pair at 2·index and 2·index + 1. For two ports the
  // order is S11 S21 S12 S22, so S(1,2) has index (2 − 1)·2 + 0 = 2. For five ports it is
  // row-major, so S(2,3) has index 5 + 2 = 7.
  const int index = ports == 2 ? (column - 1) * 2 + (row - 1) : (row - 1) * ports + (column - 1);
  return {p.values.at(static_cast<std::size_t>(2 * index)),
          p.values.at(static_cast<std::size_t>(2 * index + 1))};
}

// A 0.5 m dipole fed at its centre, 49 pulses.
const std::string kDipole = session_of({{0, -.25, .25, 50}}, {25});

// The band 250..350 MHz in steps of 10 gives 11 frequencies, with a 75 ohm reference for both the
// table and the Touchstone file.
TEST(SweepTouchstoneSession, OnePortIsTheTablesReflection) {
  ScratchDir dir;
  write_file(dir / "a.session", kDipole);
  const ArgumentRun run = run_sweep({"--session", "a.session", "--band", "250,350,10", "--z0", "75",
                                     "--csv", "band.csv", "--touchstone", "band.S1P"},
                                    dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::string file = read_file(dir / "band.S1P");
  // Every line of the Touchstone file must end in CR LF, so the counts of '\n' and '\r' must be
  // equal.
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), std::count(file.begin(), file.end(), '\r'));
  // rfind with position 0 only matches at the start, so the two header comment lines must open the
  // file.
  EXPECT_EQ(file.rfind("! sweep: S-parameters of the antenna of the session script a.session, 1 "
                       "port\r\n! port 1: source 1, pulse 25\r\n",
                       0),
            0u)
      << file;
  EXPECT_NE(file.find("\r\n# MHZ S RI R 75\r\n"), std::string::npos);
  const std::vector<Point> points = touchstone_points(file, 1);
  const std::vector<std::string> rows = split_lines(read_file(dir / "band.csv"));
  ASSERT_EQ(points.size(), 11u);
  // The CSV has one header line plus one row per frequency for its single source: 1 + 11 = 12
  // lines.
  ASSERT_EQ(rows.size(), 12u);
  for (std::size_t f = 0; f < points.size(); ++f) {
    const std::vector<std::string> row = comma_fields(rows[f + 1]);
    SCOPED_TRACE(row[0]);
    EXPECT_EQ(points[f].mhz, row[0]);
    const C s11 = s_of(points[f], 1, 1, 1);
    const double swr = std::stod(row[7]), return_loss = std::stod(row[8]);
    // The magnitude must match the table's SWR through |S11| = (SWR − 1)/(SWR + 1). The tolerance
    // grows with SWR + 1, so a large SWR is not held to more digits than the table gives.
    EXPECT_NEAR(std::abs(s11), (swr - 1) / (swr + 1), 1e-6 * (swr + 1));
    // Return loss is −20·log10|S11|, compared with a relative tolerance of 1e-5.
    EXPECT_NEAR(-20 * std::log10(std::abs(s11)), return_loss, 1e-5 * return_loss);
    // The phase too, from the impedance of the table (7 digits).
    const C z(std::stod(row[3]), std::stod(row[4]));
    // Comparing the complex value with (Z − 75)/(Z + 75) checks the phase as well as the
    // magnitude.
    EXPECT_NEAR(std::abs(s11 - (z - 75.0) / (z + 75.0)), 0, 2e-6);
  }
}

TEST(SweepTouchstoneSession, TwoIdenticalElementsAreReciprocalAndAlike) {
  // Two equal dipoles 0.2 m apart, each fed at its centre.
  ScratchDir dir;
  write_file(dir / "pair.session",
             session_of({{-0.2, -.25, .25, 16}, {0, -.25, .25, 16}}, {8, 23}));
  // The band 250..350 MHz in steps of 25 gives the 5 points asserted below.
  const ArgumentRun run = run_sweep({"--session", "pair.session", "--band", "250,350,25", "--csv",
                                     "pair.csv", "--touchstone", "pair.s2p"},
                                    dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::vector<Point> points = touchstone_points(read_file(dir / "pair.s2p"), 2);
  ASSERT_EQ(points.size(), 5u);
  for (const Point& p : points) {
    SCOPED_TRACE(p.mhz);
    const C s21 = s_of(p, 2, 2, 1);
    // Without this lower bound, tiny S21 and S12 values would pass the reciprocity check below no
    // matter what the program wrote.
    EXPECT_GT(std::abs(s21), 0.05);  // coupled, so the check says something
    // Reciprocity: S12 must equal S21 to within 1e-6.
    EXPECT_NEAR(std::abs(s_of(p, 2, 1, 2) - s21), 0, 1e-6);
    // Mirror images of each other: the same reflection.
    EXPECT_NEAR(std::abs(s_of(p, 2, 1, 1) - s_of(p, 2, 2, 2)), 0, 2e-5);
  }
}

TEST(SweepTouchstoneSession, PortsSuperposedGiveTheTablesImpedancesOfTheDrivenArray) {
  // examples/two_element_array.session drives its sources with 1 V and 1 V
  // at -90 degrees; the file ignores them, but Y recovered from S and
  // applied to those voltages must give the impedances of the table.
  ScratchDir dir;
  write_file(dir / "pair.session", read_file(std::filesystem::path(VORELIX_SOURCE_DIR) /
                                             "examples" / "two_element_array.session"));
  const ArgumentRun run = run_sweep({"--session", "pair.session", "--band", "280,320,10", "--csv",
                                     "pair.csv", "--touchstone", "pair.s2p"},
                                    dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::vector<Point> points = touchstone_points(read_file(dir / "pair.s2p"), 2);
  const std::vector<std::string> rows = split_lines(read_file(dir / "pair.csv"));
  ASSERT_EQ(points.size(), 5u);
  // The band 280..320 MHz in steps of 10 gives 5 frequencies; with two sources that makes 10 table
  // rows plus the header.
  ASSERT_EQ(rows.size(), 11u);
  // The Touchstone file's reference is 50 ohms because no --z0 is given; the load test below shows
  // "R 50" in the header when --z0 is left out.
  const double z0 = 50;
  // The script's drives: 1 V at 0 degrees is 1, and 1 V at −90 degrees is −j.
  const C v[2] = {{1, 0}, {0, -1}};
  for (std::size_t f = 0; f < points.size(); ++f) {
    SCOPED_TRACE(points[f].mhz);
    // Y = (I + S)^-1 (I - S) / z0, 2 x 2 by its adjugate.
    const C s11 = s_of(points[f], 2, 1, 1), s12 = s_of(points[f], 2, 1, 2),
            s21 = s_of(points[f], 2, 2, 1), s22 = s_of(points[f], 2, 2, 2);
    // `a` is I + S and `b` is I − S, so Y = a⁻¹·b / z0.
    const C a11 = 1.0 + s11, a12 = s12, a21 = s21, a22 = 1.0 + s22;
    const C det = a11 * a22 - a12 * a21;
    // The inverse of the 2 × 2 matrix `a`: swap the diagonal, negate the off-diagonal and divide
    // by det.
    const C inv[2][2] = {{a22 / det, -a12 / det}, {-a21 / det, a11 / det}};
    const C b[2][2] = {{1.0 - s11, -s12}, {-s21, 1.0 - s22}};
    for (int i = 0; i < 2; ++i) {
      C current = 0;
      for (int j = 0; j < 2; ++j) {
        const C y = (inv[i][0] * b[0][j] + inv[i][1] * b[1][j]) / z0;
        // The current into port i is the sum over j of Y(i,j)·V(j); then V(i)/I(i) is the driven
        // impedance the table prints for source i + 1.
        current += y * v[j];
      }
      const C z = v[i] / current;
      // After the header, each frequency has two rows, source 1 then source 2, so f = 2 and i = 1
      // read row 1 + 4 + 1 = 6.
      const std::vector<std::string> row =
          comma_fields(rows[1 + 2 * f + static_cast<std::size_t>(i)]);
      EXPECT_EQ(row[0], points[f].mhz);
      const C table(std::stod(row[3]), std::stod(row[4]));
      EXPECT_NEAR(std::abs(z - table), 0, 1e-4 * std::abs(table)) << "source " << i + 1;
    }
  }
}

TEST(SweepTouchstoneSession, FarApartDipolesAreTwoIndependentOnePorts) {
  // Two dipoles of different lengths on one axis, 100 m (100 wavelengths)
  // apart: end to end they hardly couple.
  const Wire a{0, -.25, .25, 22}, b{0, 100 - .23, 100 + .23, 22};
  ScratchDir dir;
  // In the pair, a's 21 pulses come first, so b's centre is 11 + 21 = 32; alone, b's centre is
  // pulse 11.
  write_file(dir / "both.session", session_of({a, b}, {11, 32}));
  write_file(dir / "a.session", session_of({a}, {11}));
  write_file(dir / "b.session", session_of({b}, {11}));
  // The band 280..320 MHz in steps of 20 gives the 3 points asserted below.
  const std::vector<std::string> band = {"--band", "280,320,20"};
  for (const char* name : {"both", "a", "b"}) {
    std::vector<std::string> args = {
        "--session",    std::string(name) + ".session",
        "--csv",        std::string(name) + ".csv",
        "--touchstone", std::string(name) + (name[1] == 'o' ? ".s2p" : ".s1p")};
    args.insert(args.end(), band.begin(), band.end());
    const ArgumentRun run = run_sweep(args, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
  }
  const std::vector<Point> both = touchstone_points(read_file(dir / "both.s2p"), 2);
  const std::vector<Point> alone_a = touchstone_points(read_file(dir / "a.s1p"), 1);
  const std::vector<Point> alone_b = touchstone_points(read_file(dir / "b.s1p"), 1);
  ASSERT_EQ(both.size(), 3u);
  ASSERT_EQ(alone_a.size(), 3u);
  ASSERT_EQ(alone_b.size(), 3u);
  for (std::size_t f = 0; f < both.size(); ++f) {
    SCOPED_TRACE(both[f].mhz);
    // Each diagonal entry of the pair must equal the matching single-dipole S11 to within 1e-5,
    // and each off-diagonal entry must stay below 1e-4.
    EXPECT_NEAR(std::abs(s_of(both[f], 2, 1, 1) - s_of(alone_a[f], 1, 1, 1)), 0, 1e-5);
    EXPECT_NEAR(std::abs(s_of(both[f], 2, 2, 2) - s_of(alone_b[f], 1, 1, 1)), 0, 1e-5);
    EXPECT_GT(std::abs(s_of(alone_a[f], 1, 1, 1) - s_of(alone_b[f], 1, 1, 1)), 0.01);
    EXPECT_LT(std::abs(s_of(both[f], 2, 2, 1)), 1e-4);
    EXPECT_LT(std::abs(s_of(both[f], 2, 1, 2)), 1e-4);
  }
}

// A python3 that imports scikit-rf, or empty.
std::string python_with_skrf() {
  // Tries python3 from PATH, then /usr/bin/python3, and returns the first whose `import skrf`
  // exits with status 0 under std::system.
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    const std::string command = std::string(python) + " -c 'import skrf' > /dev/null 2>&1";
    if (std::system(command.c_str()) == 0) return python;
  }
  return "";
}

TEST(SweepTouchstoneSession, ScikitRfReadsTheFilesAsWritten) {
  const std::string python = python_with_skrf();
  if (python.empty())
    GTEST_SKIP() << "no python3 with scikit-rf (Debian package python3-scikit-rf)";
  ScratchDir dir;
  // Two unequal dipoles (S12 and S21 differ in their last digits, so a
  // reader that swaps them is caught) and five dipoles in a row (rows of
  // five pairs: a line of four and a continuation line).
  write_file(dir / "two.session",
             session_of({{-0.2, -.25, .25, 16}, {0, -.235, .235, 16}}, {8, 23}));
  std::vector<Wire> five;
  // Five 10-segment wires 0.2 m apart in x; each adds 9 pulses, which gives centre pulses 5, 14,
  // 23, 32 and 41.
  for (int k = 0; k < 5; ++k) five.push_back({0.2 * k, -.24, .24, 10});
  write_file(dir / "five.session", session_of(five, {5, 14, 23, 32, 41}));
  for (const auto& [name, ports] : {std::pair<std::string, int>{"two", 2}, {"five", 5}}) {
    SCOPED_TRACE(name);
    const std::string file = name + ".s" + std::to_string(ports) + "p";
    // The band 280..300 MHz in steps of 10 gives 3 frequencies, with a 60 ohm reference that
    // scikit-rf must report back.
    const ArgumentRun run = run_sweep({"--session", name + ".session", "--band", "280,300,10",
                                       "--z0", "60", "--csv", name + ".csv", "--touchstone", file},
                                      dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // The script prints z0, each frequency in Hz and every S entry using repr, which gives back
    // the same double. That is why the S values below can be compared with EXPECT_EQ instead of a
    // tolerance.
    write_file(dir / "read.py",
               "import skrf\n"
               "n = skrf.Network('" +
                   file +
                   "')\n"
                   "print('z0', repr(float(n.z0[0][0].real)))\n"
                   "for f in range(len(n.f)):\n"
                   "    print('f', repr(float(n.f[f])))\n"
                   "    for i in range(n.s.shape[1]):\n"
                   "        for j in range(n.s.shape[2]):\n"
                   "            v = n.s[f][i][j]\n"
                   "            print('s', i + 1, j + 1, repr(float(v.real)), "
                   "repr(float(v.imag)))\n");
    // The script names the file relative to the scratch directory, so the command changes into it
    // first; the script's output goes to read.txt and its errors to read.err.
    const std::string command =
        "cd '" + dir.path().string() + "' && " + python + " read.py > read.txt 2> read.err";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file(dir / "read.err");
    const std::vector<Point> points = touchstone_points(read_file(dir / file), ports);
    ASSERT_EQ(points.size(), 3u);
    // `frequency` starts at −1 and each "f" line moves it on, so it indexes `points`; an "s" line
    // before any "f" line fails the ASSERT_GE below.
    int frequency = -1, values = 0;
    for (const std::string& line : split_lines(read_file(dir / "read.txt"))) {
      std::istringstream in(line);
      std::string kind;
      in >> kind;
      if (kind == "z0") {
        double z0 = 0;
        in >> z0;
        EXPECT_EQ(z0, 60);
      } else if (kind == "f") {
        double hz = 0;
        in >> hz;
        ++frequency;
        ASSERT_LT(frequency, 3);
        // The file's MHz text times 1e6 must match scikit-rf's Hz to within 1e-3 Hz.
        EXPECT_NEAR(hz, std::stod(points[static_cast<std::size_t>(frequency)].mhz) * 1e6, 1e-3);
      } else if (kind == "s") {
        int i = 0, j = 0;
        double re = 0, im = 0;
        in >> i >> j >> re >> im;
        ASSERT_GE(frequency, 0);
        const C written = s_of(points[static_cast<std::size_t>(frequency)], ports, i, j);
        EXPECT_EQ(re, written.real()) << i << "," << j;
        EXPECT_EQ(im, written.imag()) << i << "," << j;
        ++values;
      }
    }
    EXPECT_EQ(frequency, 2);
    // Three frequencies give a last index of 2 and 3·N² values: 12 for two ports, 75 for five.
    EXPECT_EQ(values, 3 * ports * ports);
  }
}

TEST(SweepTouchstoneSession, FrequenciesWithoutCurrentsAreLeftOutWithTheirReason) {
  // An S-parameter load 50 / 0: not finite at any frequency.
  ScratchDir dir;
  std::string session = kDipole;
  // Replaces the no-loads tail with one load block on pulse 20, whose zero denominator gives no
  // finite impedance at any frequency.
  session.replace(session.find("\n0\nC\nQ\n"), 7, "\n1\nY\n20,0\n50,0\nC\nQ\n");
  write_file(dir / "a.session", session);
  // "-" sends the Touchstone data to standard output, which the program accepts here only because
  // the table goes to a.csv; the refusals below reject "-" without --csv.
  const ArgumentRun run = run_sweep(
      {"--session", "a.session", "--band", "290,300,10", "--csv", "a.csv", "--touchstone", "-"},
      dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // Both frequencies of 290..300 in steps of 10 fail, so each appears only as a '!' line giving
  // its reason, after the option line.
  EXPECT_NE(run.out.find("# MHZ S RI R 50\n"
                         "! 290 MHz left out: load no. 1 impedance not finite, no currents\n"
                         "! 300 MHz left out: load no. 1 impedance not finite, no currents\n"),
            std::string::npos)
      << run.out;
  // On standard output the lines end in a bare '\n', unlike the CR LF of a file written to disk.
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

TEST(SweepTouchstoneSession, RefusedTouchstoneOptions) {
  struct Refusal {
    const char* session;  // of the scratch directory
    std::vector<std::string> options;
    std::string message;
  };
  const std::vector<Refusal> refusals = {
      {"two.session",
       {"--touchstone", "x.s1p"},
       "--touchstone x.s1p: a file of 1 port, but the antenna of two.session has 2 sources: name "
       "it .s2p"},
      {"one.session",
       {"--touchstone", "x.S2P"},
       "--touchstone x.S2P: a file of 2 ports, but the antenna of one.session has 1 source: name "
       "it .s1p"},
      {"one.session", {"--touchstone", "x.txt"}, "--touchstone x.txt: the name must end in .sNp"},
      {"one.session", {"--touchstone", "x.s0p"}, "the name must end in .sNp"},
      {"one.session", {"--touchstone", "x.s1"}, "the name must end in .sNp"},
      {"one.session", {"--touchstone", ""}, "--touchstone wants a file name, not an empty text"},
      {"one.session", {"--touchstone", "x\n.s1p"}, "a file name may not hold control characters"},
      {"one.session",
       {"--touchstone", "-"},
       "--touchstone -: the table goes to standard output already: give --csv FILE"},
      {"one.session", {"--touchstone", "-", "--csv", "-"}, "the table goes to standard output"},
      {"one.session",
       {"--touchstone", "out.s1p", "--csv", "./out.s1p"},
       "--touchstone out.s1p is the --csv file"},
      {"one.s1p", {"--touchstone", "one.s1p"}, "--touchstone one.s1p is the session script"},
      {"one.session", {"--touchstone", "deck.s1p"}, "--touchstone deck.s1p is the geometry deck"},
      {"one.session", {"--touchstone", "spool.s1p"}, "is the printer spool file"},
      {"one.session",
       {"--touchstone", "a.s1p", "--plot", "link.png"},
       "--plot link.png is the --touchstone file"},
      {"shared.session",
       {"--touchstone", "x.s2p"},
       "--touchstone x.s2p: sources 1 and 2 drive the same pulse: they cannot be two ports"},
      {"one.session",
       {"--touchstone", "a.s1p", "--touchstone", "b.s1p"},
       "--touchstone given twice"},
  };
  ScratchDir dir;
  write_file(dir / "one.session", kDipole);
  // A copy of the session script under a .s1p name, so that naming it with --touchstone triggers
  // the session-script check.
  write_file(dir / "one.s1p", kDipole);
  write_file(dir / "two.session", session_of({{-0.2, -.25, .25, 16}, {0, -.25, .25, 16}}, {8, 23}));
  // Both sources drive pulse 8, which rules out a 2-port file.
  write_file(dir / "shared.session", session_of({{0, -.25, .25, 16}}, {8, 8}));
  // Links to the deck and the spool, which do not exist yet, and to the
  // Touchstone file.
  std::filesystem::create_symlink("VORELIX.INP", dir / "deck.s1p");
  std::filesystem::create_symlink("LPT1.PRN", dir / "spool.s1p");
  std::filesystem::create_symlink("a.s1p", dir / "link.png");
  // The sorted listing taken before any run; each refusal must leave it exactly unchanged.
  std::vector<std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    before.push_back(entry.path().filename().string());
  std::sort(before.begin(), before.end());
  for (const Refusal& r : refusals) {
    // Every case uses the single frequency 300 MHz.
    std::vector<std::string> args = {"--session", r.session, "--band", "300,300,1"};
    args.insert(args.end(), r.options.begin(), r.options.end());
    SCOPED_TRACE(r.message);
    const ArgumentRun run = run_sweep(args, dir.path());
    // Every Touchstone refusal is a command-line refusal: exit status 2, nothing on standard
    // output, and standard error starting with "sweep: ".
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("sweep: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      after.push_back(entry.path().filename().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
}

TEST(SweepTouchstoneSession, HelpExplainsEveryOption) {
  ScratchDir dir;
  // --help must succeed with exit status 0 and print its text on standard output only.
  const ArgumentRun help = run_sweep({"--help"}, dir.path());
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.err, "");
  // Each entry is matched with its argument text, so renaming an option's argument in the help
  // text fails this test.
  for (const char* option : {"--session FILE", "--band START,STOP,STEP", "--log START,STOP,POINTS",
                             "--z0 OHMS", "--csv FILE", "--plot OUT", "--pattern ZSTART",
                             "--front AZ,ZEN", "--touchstone FILE.sNp", "--help"}) {
    // Each option starts a line of the list, after the usage line.
    EXPECT_NE(help.out.find("\n  " + std::string(option)), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace vorelix::test_support
