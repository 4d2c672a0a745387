// sweep --pattern against the real analyzer and patview: at each frequency of
// the band, the CSV's pattern figures are patview's on the pattern file the
// analyzer writes at that frequency for the same grid; the refused
// combinations of the pattern options.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

using SweepRun = ArgumentRun;

// sweep run without a shell: the arguments reach it unchanged.
SweepRun run_sweep(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  return run_with_arguments(VORELIX_SWEEP, args, dir);
}

// The start-up answers after the frequency, up to the first menu command.
struct Antenna {
  const char* name;
  std::string after_frequency;
  std::string zenith, azimuth;  // the grid, as typed into the pattern command
};

// Three parallel elements fed on the middle one: a beam along +x.
const Antenna kArray{"three-element array",
                     "1\n3\n"
                     "16\n-0.2,0,-0.25\n-0.2,0,0.25\n0.001\nN\n"
                     "16\n0,0,-0.235\n0,0,0.235\n0.001\nN\n"
                     "16\n0.15,0,-0.22\n0.15,0,0.22\n0.001\nN\nN\n"
                     "1\n23,1,0\n0\n",
                     "0,3,61", "0,5,72"};
// A horizontal dipole over a finite ground: the upper half-space only.
const Antenna kDipoleOverGround{"dipole over ground",
                                "-1\n1\n13,.005\n"
                                "1\n21\n-.25,0,.25\n.25,0,.25\n.001\nN\nN\n"
                                "1\n10,1,0\n0\n",
                                "0,7.5,13", "0,15,24"};

// The columns after power_w.
const std::vector<std::string> kPatternColumns = {
    "max_gain_dbi",     "max_zenith_deg",          "max_azimuth_deg",      "front_to_back_db",
    "front_to_rear_db", "beamwidth_elevation_deg", "beamwidth_azimuth_deg"};

// The value of `key` in the "total" component of patview's JSON.
std::string json_total(const std::string& json, const std::string& key) {
  const std::size_t total = json.find("\"total\": {");
  const std::size_t at = json.find("\"" + key + "\": ", total);
  if (total == std::string::npos || at == std::string::npos) return "?";
  const std::size_t from = at + key.size() + 4;
  return json.substr(from, json.find_first_of(",}", from) - from);
}

// A JSON number as sweep writes a derived figure (7 significant digits);
// null as an empty field.
std::string seven_digits(const std::string& json_value) {
  if (json_value == "null") return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", std::strtod(json_value.c_str(), nullptr));
  return text;
}

// The pattern file the analyzer writes at `mhz` for the antenna's grid, and
// patview's JSON of it (with --front when given).
struct AnalyzerPattern {
  std::string file;
  std::string json;
};

AnalyzerPattern analyzer_pattern(const Antenna& antenna, const std::string& mhz,
                                 const std::vector<std::string>& patview_options) {
  ScratchDir dir;
  const RunResult run = run_program(VORELIX_ANALYZER,
                                    "C\n" + mhz + "\n" + antenna.after_frequency + "P\nD\n" +
                                        antenna.zenith + "\n" + antenna.azimuth + "\nY\nPAT\nQ\n",
                                    dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.output;
  AnalyzerPattern pattern;
  pattern.file = read_file(dir / "PAT.OUT");
  std::string command = "cd '" + dir.path().string() + "' && '" VORELIX_PATVIEW "' PAT.OUT --json";
  for (const std::string& o : patview_options) command += " '" + o + "'";
  command += " > json.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
  pattern.json = read_file(dir / "json.txt");
  return pattern;
}

// The largest total gain of a pattern file, as the file writes it.
std::string file_maximum(const std::string& file) {
  std::string best;
  float best_value = -1e30f;
  const std::vector<std::string> lines = split_lines(file);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = comma_fields(lines[i]);
    if (f.size() != 5) continue;
    const std::string text = trim(f[4]);
    const float value = std::strtof(text.c_str(), nullptr);
    if (value > best_value) {
      best_value = value;
      best = text;
    }
  }
  return best;
}

TEST(SweepPatternSession, FiguresArePatviewsOnTheAnalyzersPatternFileAtEachFrequency) {
  struct Case {
    const Antenna* antenna;
    std::vector<std::string> front;  // --front AZ,ZEN for both programs, or none
    std::vector<std::string> band = {"--band", "285,315,15"};
  };
  const std::vector<Case> cases = {
      {&kArray, {}},
      {&kArray, {"--front", "180,90"}},  // the array's back as its front
      {&kDipoleOverGround, {}},
      // Logarithmic steps: the middle frequency 295.8039892 is typed into
      // the analyzer as the table writes it.
      {&kArray, {}, {"--log", "250,350,3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.antenna->name) + (c.front.empty() ? "" : " " + c.front[1]));
    ScratchDir dir;
    write_file(dir / "a.session", "D\nRUN\n7\n" + c.antenna->after_frequency + "C\nQ\n");
    std::vector<std::string> args = {"--session", "a.session",
                                     "--band",    "285,315,15",
                                     "--pattern", c.antenna->zenith + "," + c.antenna->azimuth};
    args.insert(args.end(), c.front.begin(), c.front.end());
    const SweepRun run = run_sweep(args, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = split_lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    const std::vector<std::string> header = comma_fields(lines[0]);
    ASSERT_EQ(header.size(), 11 + kPatternColumns.size());
    EXPECT_EQ(std::vector<std::string>(header.begin() + 11, header.end()), kPatternColumns);
    for (std::size_t row = 1; row < lines.size(); ++row) {
      const std::vector<std::string> f = comma_fields(lines[row]);
      ASSERT_EQ(f.size(), header.size()) << lines[row];
      SCOPED_TRACE(f[0]);
      const AnalyzerPattern expected = analyzer_pattern(*c.antenna, f[0], c.front);
      // The maximum is a gain of the analyzer's file, written as the file
      // writes it.
      EXPECT_EQ(f[11], file_maximum(expected.file));
      EXPECT_EQ(f[12], json_total(expected.json, "max_zenith_deg"));
      EXPECT_EQ(f[13], json_total(expected.json, "max_azimuth_deg"));
      for (std::size_t k = 14; k < f.size(); ++k) {
        EXPECT_EQ(f[k], seven_digits(json_total(expected.json, header[k]))) << header[k];
      }
    }
  }
}

TEST(SweepPatternSession, ThePictureGetsAPanelOfGainAndFrontToBack) {
  if (std::system("command -v gnuplot > /dev/null 2>&1") != 0) GTEST_SKIP() << "no gnuplot";
  ScratchDir dir;
  write_file(dir / "a.session", "D\nRUN\n7\n" + kArray.after_frequency + "C\nQ\n");
  const SweepRun run = run_sweep({"--session", "a.session", "--band", "280,320,10", "--pattern",
                                  "0,5,37,0,5,72", "--csv", "band.csv", "--plot", "band.svg"},
                                 dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::string svg = read_file(dir / "band.svg");
  EXPECT_NE(svg.find("height=\"900\""), std::string::npos);
  for (const char* text : {"SWR (z0 50 ohms)", "largest gain (dBi)", "front-to-back (dB)"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
}

TEST(SweepPatternSession, RefusedPatternOptions) {
  struct Refusal {
    std::vector<std::string> options;
    std::string message;
  };
  const std::vector<Refusal> refusals = {
      {{"--front", "0,90"}, "sweep: --front wants --pattern"},
      {{"--pattern", "0,5,37,0,5"}, "want ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT"},
      {{"--pattern", "0,5,37,0,5,x"}, "want ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT"},
      {{"--pattern", "0,5,3.5,0,5,72"}, "want ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT"},
      {{"--pattern", "0,400,2,0,5,72"}, "angles must lie from -360 to 360 degrees"},
      {{"--pattern", "0,5,37,-361,5,72"}, "angles must lie from -360 to 360 degrees"},
      {{"--pattern", "0,5,-1,0,5,72"}, "a number of angles cannot be negative"},
      {{"--pattern", "0,5,32768,0,5,1"}, "a number of angles must be at most 32767"},
      {{"--pattern", "0,.5,361,0,.5,720"}, "259920 directions, more than 65341"},
      {{"--pattern", "90,0,0,0,0,1"}, "the pattern has 1 direction; the figures need at least two"},
      {{"--pattern", "-10,5,37,0,5,72"}, "zenith angles outside 0 to 180 degrees"},
      {{"--pattern", "0,5,37,0,90,6"}, "azimuth angles span more than a full turn"},
      {{"--pattern", "0,0,2,0,5,72"}, "repeats a zenith angle"},
      {{"--pattern", "0,5,37,0,5,72", "--front", "2,90"}, "not a direction of the --pattern grid"},
      {{"--pattern", "0,5,37,0,5,72", "--front", "0,181"}, "the zenith angle from 0 to 180"},
      {{"--pattern", "0,5,37,0,5,72", "--front", "0"}, "give the forward direction as AZ,ZEN"},
      {{"--pattern", "0,5,37,0,5,72", "--pattern", "0,5,37,0,5,72"}, "--pattern given twice"},
      {{"--log", "3,30,5"}, "--band and --log both give the frequencies: give one of them"},
  };
  ScratchDir dir;
  write_file(dir / "a.session", "D\nRUN\n7\n" + kArray.after_frequency + "C\nQ\n");
  for (const Refusal& r : refusals) {
    std::vector<std::string> args = {"--session", "a.session", "--band", "300,300,1"};
    args.insert(args.end(), r.options.begin(), r.options.end());
    SCOPED_TRACE(r.options.back());
    const SweepRun run = run_sweep(args, dir.path());
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    EXPECT_EQ(split_lines(run.err).size(), 1u) << run.err;
  }
}

}  // namespace
}  // namespace vorelix::test_support
