// patview on pattern files the analyzer wrote, both run as real programs:
// the figures of antennas with known answers, partial grids, the files and
// command lines it refuses.  Every tolerance is set from the grid step and
// the model before the run (see docs/patview.md, "Known answers").
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

using PatviewRun = ArgumentRun;

// patview run without a shell: the arguments reach it unchanged.
PatviewRun run_patview(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  return run_with_arguments(VORELIX_PATVIEW, args, dir);
}

// The figures of one component from patview's JSON (one line per component).
class Figures {
 public:
  Figures(const std::string& json, const std::string& component) {
    const auto at = json.find("\"" + component + "\": {");
    if (at != std::string::npos) line_ = json.substr(at, json.find('\n', at) - at);
  }
  // The number of a key; nothing for null or a missing key.
  std::optional<double> operator[](const std::string& key) const {
    std::smatch m;
    const std::regex pattern("\"" + key + "\": (-?[0-9.eE+-]+)");
    if (!std::regex_search(line_, m, pattern)) return std::nullopt;
    return std::stod(m[1]);
  }
  std::string text(const std::string& key) const {
    std::smatch m;
    if (!std::regex_search(line_, m, std::regex("\"" + key + "\": \"([^\"]*)\""))) return "";
    return m[1];
  }

 private:
  std::string line_;
};

// The analyzer's answers from the frequency on: 299.8 MHz (wavelength 1 m)
// or 7 MHz, an environment, wires, one 1 V source, no loads, then the menu
// commands and Q.
std::string wire(int segments, const std::string& end1, const std::string& end2,
                 const std::string& radius) {
  return std::to_string(segments) + "\n" + end1 + "\n" + end2 + "\n" + radius + "\nN\n";
}
std::string session(const std::string& frequency, const std::string& environment,
                    const std::vector<std::string>& wires, int source_pulse,
                    const std::string& commands) {
  std::string s = frequency + "\n" + environment + "\n" + std::to_string(wires.size()) + "\n";
  for (const std::string& w : wires) s += w;
  return s + "N\n1\n" + std::to_string(source_pulse) + ",1,0\n0\n" + commands + "Q\n";
}
std::string pattern(const std::string& zenith, const std::string& azimuth,
                    const std::string& file) {
  return "P\nD\n" + zenith + "\n" + azimuth + "\nY\n" + file + "\n";
}

Figures figures_of(const ScratchDir& dir, const std::string& file,
                   const std::string& component = "total", std::vector<std::string> options = {}) {
  options.insert(options.begin(), {file, "--json"});
  const PatviewRun run = run_patview(options, dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.err;
  return Figures(run.out, component);
}

void expect_near(const std::optional<double>& value, double expected, double tolerance,
                 const char* what) {
  ASSERT_TRUE(value) << what << " missing";
  EXPECT_NEAR(*value, expected, tolerance) << what;
}

// The -3 dB beamwidth of a thin dipole of length 2 h carrying a sinusoidal
// current, k h = u: the pattern (cos(u cos theta) - cos u) / sin theta,
// bisected for the zenith angle where its power is 3 dB below the maximum.
double sinusoidal_dipole_beamwidth(double u) {
  const auto power = [u](double t) {
    return std::pow((std::cos(u * std::cos(t)) - std::cos(u)) / std::sin(t), 2);
  };
  double low = 1e-3;
  double high = M_PI / 2;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (10 * std::log10(power(mid) / power(M_PI / 2)) < -3 ? low : high) = mid;
  }
  return 180 - 2 * low * 180 / M_PI;
}

// The fill's impedance constant (377.24 ohm) against the gain's (376.73
// ohm) makes the input power 376.73 / 377.24 of the radiated one for a
// lossless antenna (docs/VALIDATION.md): the whole-sphere average is 0.99865.
constexpr double kPowerRatio = 376.73 / 377.24;

TEST(Patview, ShortDipoleOnTheWholeSphere) {
  ScratchDir dir;
  // 5 cm at 299.8 MHz (L = lambda / 20), a = 0.1 mm, fed in the middle.
  const auto r = run_analyzer_to_disk(
      dir.path(), session("0", "1", {wire(10, "0,0,-0.025", "0,0,0.025", "0.0001")}, 5,
                          pattern("0,2,91", "0,10,36", "SHORT")));
  ASSERT_EQ(r.run.exit_status, 0) << r.run.output;
  const Figures f = figures_of(dir, "SHORT.OUT");
  // 1.5 sin^2 theta: 1.76 dBi, less the power ratio (-0.006 dB) and the
  // departure of a dipole of lambda / 20 from the infinitesimal one (its
  // pattern sharpens by about (k L)^2 / 40 in power: +0.001 dB).
  expect_near(f["max_db"], 10 * std::log10(1.5), 0.02, "maximum");
  expect_near(f["max_zenith_deg"], 90, 0, "direction of the maximum");
  // 90 degrees for the infinitesimal dipole at half power; at -3 dB (a power
  // ratio of 0.5012) and with the length of lambda / 20, the sinusoidal
  // current gives 89.75.  The 2 degree step interpolates it to 0.02 degree
  // (h^2 / 8 x |G''| / |G'|); the wire's current departs little from the
  // sinusoid at this length.
  expect_near(f["beamwidth_elevation_deg"], sinusoidal_dipole_beamwidth(M_PI / 20), 0.1,
              "elevation beamwidth");
  EXPECT_FALSE(f["beamwidth_azimuth_deg"]) << "the pattern does not vary with azimuth";
  EXPECT_EQ(f.text("coverage"), "whole sphere");
  // Trapezoidal rule with a 2 degree step: within 3e-4 of the integral.
  expect_near(f["average_gain"], kPowerRatio, 1e-3, "average gain");
  expect_near(f["radiated_fraction"], kPowerRatio, 1e-3, "radiated fraction");
  EXPECT_FALSE(Figures(run_patview({"SHORT.OUT", "--json"}, dir.path()).out, "phi")["max_db"])
      << "a vertical wire has no phi component";
}

// The half-wave dipole of 0.5 m at 299.8 MHz, a = 1 mm, 20 segments.
const std::string kHalfWave = wire(20, "0,0,-0.25", "0,0,0.25", "0.001");

TEST(Patview, HalfWaveDipole) {
  ScratchDir dir;
  const auto r = run_analyzer_to_disk(
      dir.path(), session("0", "1", {kHalfWave}, 10, pattern("0,1,181", "0,15,24", "HALF")));
  ASSERT_EQ(r.run.exit_status, 0) << r.run.output;
  const Figures f = figures_of(dir, "HALF.OUT");
  // The thin half-wave dipole: 2.15 dBi and 77.95 degrees at -3 dB (78 at
  // half power).  The wire of a = 1 mm (Omega = 12.4) departs from the
  // sinusoidal filament by a few hundredths of a dB at the maximum and by up
  // to a degree in width: the peer solver nec2c gives 77.07 degrees for the
  // same wire (19 segments, 1 degree grid).  The 1 degree step adds at most
  // 0.01 degree.
  expect_near(f["max_db"], 2.15, 0.05, "maximum");
  expect_near(f["beamwidth_elevation_deg"], sinusoidal_dipole_beamwidth(M_PI / 2), 1.0,
              "elevation beamwidth");
  expect_near(f["average_gain"], kPowerRatio, 1e-3, "average gain");
}

TEST(Patview, MonopoleOverPerfectGroundIsThreeDecibelsAboveTheDipole) {
  ScratchDir dir;
  const auto dipole = run_analyzer_to_disk(
      dir.path(), session("0", "1", {kHalfWave}, 10, pattern("0,1,181", "0,30,12", "DIP")));
  ASSERT_EQ(dipole.run.exit_status, 0) << dipole.run.output;
  // The quarter-wave monopole on the perfect ground, its image the other
  // half of the dipole: 10 segments, fed at the ground pulse.
  const auto monopole = run_analyzer_to_disk(
      dir.path(), session("0", "-1\n0", {wire(10, "0,0,0", "0,0,0.25", "0.001")}, 1,
                          pattern("0,1,91", "0,30,12", "MONO")));
  ASSERT_EQ(monopole.run.exit_status, 0) << monopole.run.output;
  const Figures d = figures_of(dir, "DIP.OUT");
  const Figures m = figures_of(dir, "MONO.OUT");
  ASSERT_TRUE(d["max_db"] && m["max_db"]);
  // The same current radiating into half the space: 10 log10 2 = 3.01 dB.
  // The ground pulse is half a pulse of the dipole's centre: within 0.05 dB.
  EXPECT_NEAR(*m["max_db"] - *d["max_db"], 10 * std::log10(2.0), 0.05);
  expect_near(m["takeoff_deg"], 0, 0, "take-off angle");
  EXPECT_EQ(m.text("coverage"), "upper half-space");
  expect_near(m["average_gain"], 2 * kPowerRatio, 2e-3, "average gain over the upper half-space");
  expect_near(m["radiated_fraction"], kPowerRatio, 1e-3, "radiated fraction");
  EXPECT_FALSE(m["beamwidth_elevation_deg"]) << "the gain is largest at the horizon itself";
}

TEST(Patview, ThreeElementArrayFrontToBack) {
  ScratchDir dir;
  // The validation array: reflector 0.50 m at x = -0.2, driven 0.47 m at 0,
  // director 0.44 m at x = 0.15, a = 1 mm, 16 segments each, fed on pulse 23.
  const auto r =
      run_analyzer_to_disk(dir.path(), session("0", "1",
                                               {wire(16, "-0.2,0,-0.25", "-0.2,0,0.25", "0.001"),
                                                wire(16, "0,0,-0.235", "0,0,0.235", "0.001"),
                                                wire(16, "0.15,0,-0.22", "0.15,0,0.22", "0.001")},
                                               23, pattern("0,2,91", "0,5,72", "YAGI")));
  ASSERT_EQ(r.run.exit_status, 0) << r.run.output;
  const Figures f = figures_of(dir, "YAGI.OUT");
  expect_near(f["max_zenith_deg"], 90, 0, "maximum on the horizon");
  expect_near(f["max_azimuth_deg"], 0, 0, "maximum towards the director");
  // docs/VALIDATION.md: forward gain 7.63 dBi, front-to-back 24.48 dB, both
  // from the analyzer's gains at (90, 0) and (90, 180), on this grid.
  expect_near(f["max_db"], 7.63, 0.005, "forward gain");
  expect_near(f["front_to_back_db"], 24.48, 0.005, "front-to-back");
  ASSERT_TRUE(f["front_to_rear_db"]);
  EXPECT_LE(*f["front_to_rear_db"], *f["front_to_back_db"]) << "the rear holds the back";
  expect_near(f["average_gain"], 0.99851, 1e-3, "average gain (docs/VALIDATION.md)");
  // A forward direction of the user's: towards the reflector the ratio turns.
  const Figures back = figures_of(dir, "YAGI.OUT", "total", {"--front", "180,90"});
  expect_near(back["front_to_back_db"], -24.48, 0.005, "front-to-back from the reflector side");
}

TEST(Patview, PartialGridsAndSingleCuts) {
  ScratchDir dir;
  // Zenith angles that do not start at 0 with a step that is not whole, a
  // quarter turn of azimuth, and a single cone at the horizon.
  const auto r = run_analyzer_to_disk(
      dir.path(),
      session("0", "1", {kHalfWave}, 10,
              pattern("10.5,2.5,61", "0,15,7", "PART") + pattern("90,0,1", "0,10,36", "CONE")));
  ASSERT_EQ(r.run.exit_status, 0) << r.run.output;
  const Figures part = figures_of(dir, "PART.OUT");
  EXPECT_EQ(part.text("coverage"), "part of the sphere");
  expect_near(part["beamwidth_elevation_deg"], sinusoidal_dipole_beamwidth(M_PI / 2), 1.0,
              "beamwidth inside the grid");
  EXPECT_FALSE(part["front_to_back_db"]) << "no opposite direction in a quarter turn";
  EXPECT_FALSE(part["radiated_fraction"]);
  const PatviewRun table = run_patview({"PART.OUT"}, dir.path());
  EXPECT_EQ(table.exit_status, 0);
  EXPECT_NE(table.out.find("zenith 10.5 to 160.5 (61 angles), azimuth 0 to 90 (7 angles)"),
            std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("is not in the file's grid"), std::string::npos);

  const Figures cone = figures_of(dir, "CONE.OUT");
  EXPECT_EQ(cone.text("coverage"), "one azimuth cut");
  EXPECT_FALSE(cone["beamwidth_azimuth_deg"]);
  const PatviewRun cone_table = run_patview({"CONE.OUT"}, dir.path());
  EXPECT_NE(cone_table.out.find("azimuth beamwidth     not closed within the file's grid"),
            std::string::npos)
      << cone_table.out;
  ASSERT_TRUE(cone["front_to_back_db"]);
  EXPECT_NEAR(*cone["front_to_back_db"], 0, 1e-3) << "the dipole is round";
}

// The pictures, rendered to SVG by gnuplot: the surface (pm3d draws it as
// filled polygons), the colour bar, the axes and the texts; a half-space
// grid and a single cut are drawn too.  gnuplot is needed.
TEST(Patview, PicturesRenderedToSvg) {
  ScratchDir dir;
  const auto r = run_analyzer_to_disk(
      dir.path(),
      session("0", "-1\n0", {wire(10, "0,0,0", "0,0,0.25", "0.001")}, 1,
              pattern("0,3,31", "0,10,36", "MONO") + pattern("0,5,19", "0,0,1", "CUT")));
  ASSERT_EQ(r.run.exit_status, 0) << r.run.output;
  const PatviewRun run = run_patview(
      {"MONO.OUT", "--picture", "it's 3d.svg", "--cuts", "cuts.svg", "--floor", "20"}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_NE(run.out.find("take-off angle        0 degrees above the horizon"), std::string::npos);
  const std::string surface = read_file(dir / "it's 3d.svg");
  EXPECT_NE(surface.find("<svg"), std::string::npos);
  EXPECT_GT(occurrences(surface, "<polygon") + occurrences(surface, "<path"), 500u)
      << "the surface's cells";
  for (const char* text : {"3-D pattern of MONO.OUT: maximum 5.1", "dBi at zenith 90, azimuth 0",
                           ">x<", ">y<", ">z<", "total gain (dBi)", "20 dB below the maximum"}) {
    EXPECT_NE(surface.find(text), std::string::npos) << text;
  }
  const std::string cuts = read_file(dir / "cuts.svg");
  for (const char* text :
       {"elevation cut at azimuth 0", "azimuth cut at zenith 90",
        "-3 dB: not closed within the file's grid", "F/B 0.00 dB", "-3 dB points", "-20 dB"}) {
    EXPECT_NE(cuts.find(text), std::string::npos) << text;
  }
  const PatviewRun cut = run_patview({"CUT.OUT", "--picture", "cut.svg"}, dir.path());
  ASSERT_EQ(cut.exit_status, 0) << cut.err;
  EXPECT_NE(read_file(dir / "cut.svg").find("3-D pattern of CUT.OUT"), std::string::npos);

  // A picture that cannot be written: the figures are out, the status is 1.
  const PatviewRun nowhere =
      run_patview({"MONO.OUT", "--picture", "no/such/dir/p.svg"}, dir.path());
  EXPECT_EQ(nowhere.exit_status, 1);
  EXPECT_NE(nowhere.err.find("no/such/dir/p.svg"), std::string::npos) << nowhere.err;
  // Reserved names are refused before anything is read.
  const PatviewRun deck = run_patview({"MONO.OUT", "--cuts", "VORELIX.INP.svg"}, dir.path());
  EXPECT_EQ(deck.exit_status, 0) << "a name that merely starts like the deck is fine";
}

TEST(Patview, FieldStrengthFilesInDecibelsRelativeToTheLargestField) {
  ScratchDir dir;
  // Kind V at 10 m, power level unchanged: the same dipole pattern as kind D.
  const auto r = run_analyzer_to_disk(
      dir.path(),
      session("0", "1", {kHalfWave}, 10,
              "P\nV\nN\n10\n0,1,181\n0,90,4\nY\nVOLTS\n" + pattern("0,1,181", "0,90,4", "GAIN")));
  ASSERT_EQ(r.run.exit_status, 0) << r.run.output;
  // The largest |E| = sqrt(|E_theta|^2 + |E_phi|^2) of the file's rows.
  double largest = 0;
  const auto lines = split_lines(read_file(dir / "VOLTS.OUT"));
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const auto v = numbers(lines[i]);
    ASSERT_EQ(v.size(), 6u) << lines[i];
    largest = std::max(largest, std::hypot(v[2], v[4]));
  }
  const Figures volts = figures_of(dir, "VOLTS.OUT");
  const Figures gain = figures_of(dir, "GAIN.OUT");
  expect_near(volts["max_db"], 0, 0, "the maximum is the reference");
  expect_near(volts["max_field_v_per_m"], largest, largest * 1e-6, "largest field");
  // Power goes as |E|^2: the relative pattern has the gain pattern's shape,
  // to the 7 digits of the files.
  ASSERT_TRUE(gain["beamwidth_elevation_deg"]);
  expect_near(volts["beamwidth_elevation_deg"], *gain["beamwidth_elevation_deg"], 1e-3,
              "beamwidth");
  ASSERT_TRUE(gain["average_gain"] && gain["max_db"]);
  expect_near(volts["average_gain"], *gain["average_gain"] / std::pow(10, *gain["max_db"] / 10),
              1e-5, "average power relative to the maximum");
  EXPECT_FALSE(volts["radiated_fraction"]) << "no power budget from field strengths";
}

TEST(Patview, RefusedFiles) {
  ScratchDir dir;
  const auto r =
      run_analyzer_to_disk(dir.path(), "0\n1\n1\n" + kHalfWave + "N\n1\n10,1,0\n0\nC\nY\nCURR\n" +
                                           pattern("90,0,1", "0,0,1", "ONE") +
                                           "N\nE\n0.1,0,1\n0,0,1\n0,0,1\nN\nY\nNEAR\nQ\n");
  ASSERT_EQ(r.run.exit_status, 0) << r.run.output;
  write_file(dir / "CUT.OUT", " 2 , 1 ,D\r\n 0 , 0 , -999 , -999 , -999\r\n 90 , 0 , 2.1");
  write_file(dir / "RAGGED.OUT",
             " 3 , 1 ,D\r\n 0 , 0 , 1 , 1 , 1\r\n 90 , 0 , 1 , 1 , 1\r\n 0 , 10 , 1 , 1 , 1\r\n");
  std::filesystem::create_directory(dir / "FOLDER.OUT");
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"CURR.OUT", "patview: CURR.OUT is a currents file, not a pattern file\n"},
      {"NEAR.OUT", "patview: NEAR.OUT is a near electric field file, not a pattern file\n"},
      {"ONE.OUT",
       "patview: Result file ONE.OUT: the pattern has 1 direction; the figures need "
       "at least two\n"},
      {"CUT.OUT",
       "patview: Result file CUT.OUT ends too early: its header promises 2 "
       "directions\n"},
      {"RAGGED.OUT",
       "patview: Result file RAGGED.OUT: its 3 directions are not whole azimuths "
       "of the 2 zenith angles of the first azimuth\n"},
      {"FOLDER.OUT", "patview: Cannot open file FOLDER.OUT: it is a directory, not a file\n"},
      {"MISSING.OUT", "patview: Cannot open file MISSING.OUT: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const PatviewRun run = run_patview({c.file}, dir.path());
    EXPECT_EQ(run.exit_status, 1) << c.file;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
}

TEST(Patview, RefusedCommandLines) {
  ScratchDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "no pattern file given"},
      {{"A.OUT", "B.OUT"}, "one pattern file at a time: A.OUT and B.OUT"},
      {{"A.OUT", "--colour"}, "unknown option --colour"},
      {{"A.OUT", "--json", "--json"}, "--json given twice"},
      {{"A.OUT", "--figures", "--json"}, "--figures and --json"},
      {{"A.OUT", "--floor"}, "--floor wants a value"},
      {{"A.OUT", "--floor", "0"}, "--floor 0: the floor is a number of decibels"},
      {{"A.OUT", "--floor", "x"}, "--floor x:"},
      {{"A.OUT", "--front", "90"}, "--front 90: give the forward direction as AZ,ZEN"},
      {{"A.OUT", "--front", "0,190"}, "--front 0,190:"},
      {{"A.OUT", "--picture", "P.jpg"}, "--picture P.jpg: the picture's name must end in .png"},
      {{"A.OUT", "--picture", "P.svg", "--cuts", "P.svg"}, "name the same file P.svg"},
  };
  for (const Case& c : cases) {
    const PatviewRun run = run_patview(c.args, dir.path());
    EXPECT_EQ(run.exit_status, 2) << c.message;
    EXPECT_EQ(run.err.rfind("patview: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: patview FILE.OUT"), std::string::npos);
  }
  const PatviewRun help = run_patview({"--help"}, dir.path());
  EXPECT_EQ(help.exit_status, 0);
  for (const char* option : {"--figures", "--json", "--picture", "--cuts", "--floor", "--front"}) {
    EXPECT_NE(help.out.find("\n  " + std::string(option)), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace vorelix::test_support
