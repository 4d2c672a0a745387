// The optimize program run as a real program against sweep and analyzer: a
// dipole tuned to resonance agrees with sweep's resonance of the tuned
// antenna; a 2-element beam's best front-to-back reaches a brute-force grid
// of sweep runs; the same seed gives the same result; the filled best session
// runs in analyzer and its SOURCE DATA shows the impedance optimize reported;
// the command lines it refuses and the goals it cannot meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

ArgumentRun run_optimize(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  return run_with_arguments(VORELIX_OPTIMIZE, args, dir);
}

// The example dipole (0.5 m, 50 segments, 49 pulses, fed on pulse 25 at
// 299.8 MHz) with its length a variable L.
std::string dipole_template() {
  std::string text =
      read_file(std::filesystem::path(VORELIX_SOURCE_DIR) / "examples" / "dipole_300mhz.session");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("0,0,-.25\n", "0,0,{-L/2}\n");
  replace("0,0,.25\n", "0,0,{L/2}\n");
  return text;
}

// A driven element 0.475 m long (16 segments) and a parasite of length P at
// x = -S behind it (16 segments), at 300 MHz; the front is +x (azimuth 0 on
// the horizon).  Filled by the caller's own substitution for the grid.
const char* kBeamTemplate =
    "D\nBEAM\n300\n1\n2\n16\n0,0,-.2375\n0,0,.2375\n.001\nN\n16\n"
    "{-S},0,{-P/2}\n{-S},0,{P/2}\n.001\nN\nN\n1\n8,1,0\n0\nQ\n";
const char* kBeamPattern = "90,5,1,0,5,72";  // the horizon in 5 degree steps

std::string fill_beam(double s, double p) {
  std::string text = kBeamTemplate;
  const auto put = [&](const std::string& from, double value) {
    char number[40];
    std::snprintf(number, sizeof number, "%.9g", value);
    const std::size_t at = text.find(from);
    text.replace(at, from.size(), number);
  };
  put("{-S}", -s);
  put("{-S}", -s);
  put("{-P/2}", -p / 2);
  put("{P/2}", p / 2);
  return text;
}

// The value after "NAME = " in optimize's summary.
double summary_value(const std::string& out, const std::string& name) {
  const std::size_t at = out.find("  " + name + " = ");
  EXPECT_NE(at, std::string::npos) << out;
  return std::stod(out.substr(at + name.size() + 5));
}

// "N evaluations" in the summary.
long evaluations(const std::string& out) {
  std::smatch match;
  const bool found = std::regex_search(out, match, std::regex("([0-9]+) evaluations, "));
  EXPECT_TRUE(found) << out;
  return found ? std::stol(match[1]) : -1;
}

// The after figure of the goal line that starts with `goal`.
double after_figure(const std::string& out, const std::string& goal) {
  const std::size_t at = out.find("  " + goal + ": ");
  EXPECT_NE(at, std::string::npos) << out;
  const std::size_t arrow = out.find("-> ", at);
  return std::stod(out.substr(arrow + 3));
}

TEST(OptimizeSessionTest, TunedDipoleResonatesWhereSweepFindsItsResonance) {
  ScratchDir dir;
  write_file(dir / "dipole.session", dipole_template());
  const ArgumentRun run = run_optimize({"--session", "dipole.session", "--var", "L=0.4:0.55",
                                        "--goal", "x = 0 +- 1 @ 299.8", "--out", "best.session"},
                                       dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("x = 0 +- 1 @ 299.8: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("   met"), std::string::npos) << run.out;
  const double length = summary_value(run.out, "L");
  // Shorter than half a wavelength (0.5 m at 299.8 MHz): the end effect of a
  // wire of finite thickness, some 4.6 % for this radius.
  EXPECT_GT(length, 0.46);
  EXPECT_LT(length, 0.49);

  // sweep's resonance of the tuned antenna.  The goal holds X within 1 ohm
  // of 0 at 299.8 MHz, so the resonance lies within 1 ohm / |dX/df| of it;
  // the slope is read from the same sweep's rows, and sweep's linear
  // interpolation between rows 0.1 MHz apart adds at most a few kHz here
  // (X is nearly straight over 0.2 MHz), allowed for by 0.01 MHz.
  const ArgumentRun swept = run_with_arguments(
      VORELIX_SWEEP, {"--session", "best.session", "--band", "298.8,300.8,0.1"}, dir.path());
  ASSERT_EQ(swept.exit_status, 0) << swept.err;
  const std::vector<std::string> rows = split_lines(swept.out);
  ASSERT_GE(rows.size(), 21u);
  const std::vector<double> first = numbers(rows[1]);
  const std::vector<double> last = numbers(rows.back());
  const double slope = (last[4] - first[4]) / (last[0] - first[0]);  // ohms per MHz
  ASSERT_GT(slope, 0);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(swept.err, match, std::regex("resonance at ([0-9.]+) MHz")))
      << swept.err;
  const double resonance = std::stod(match[1]);
  EXPECT_NEAR(resonance, 299.8, 1.0 / slope + 0.01) << swept.err;
}

TEST(OptimizeSessionTest, BestSessionRunsInAnalyzerWithTheReportedImpedance) {
  ScratchDir dir;
  write_file(dir / "dipole.session", dipole_template());
  const ArgumentRun run =
      run_optimize({"--session", "dipole.session", "--var", "L=0.4:0.55:0.45", "--goal",
                    "r = 50 +- 2 @ 299.8", "--goal", "swr <= 3 @ 299.8", "--out", "best.session"},
                   dir.path());
  ASSERT_EQ(run.exit_status == 0 || run.exit_status == 3, true) << run.err;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.out, match,
                                std::regex("299\\.8 MHz: R = ([^ ]+) ohms, X = ([^ ]+) ohms")))
      << run.out;
  const std::string r = match[1], x = match[2];

  const RunResult analyzer =
      run_program(VORELIX_ANALYZER, read_file(dir / "best.session"), dir.path());
  ASSERT_EQ(analyzer.exit_status, 0) << analyzer.output;
  const std::vector<std::string> report = split_lines(read_file(dir / "DIP300.OUT"));
  const auto impedance = std::find_if(report.begin(), report.end(), [](const std::string& line) {
    return line.find("IMPEDANCE = (") != std::string::npos;
  });
  ASSERT_NE(impedance, report.end());
  // The report's own free-format numbers, character for character.
  std::smatch shown;
  ASSERT_TRUE(
      std::regex_search(*impedance, shown, std::regex("IMPEDANCE = \\( *([^ ]+) *, *([^ ]+) J\\)")))
      << *impedance;
  EXPECT_EQ(shown[1], r) << *impedance;
  EXPECT_EQ(shown[2], x) << *impedance;
}

TEST(OptimizeSessionTest, BeamFrontToBackReachesTheBestOfAGridInFewerEvaluations) {
  ScratchDir dir;
  write_file(dir / "beam.session", kBeamTemplate);
  const double s_low = 0.1, s_high = 0.3, p_low = 0.47, p_high = 0.56;
  // The brute-force grid: 15 x 15 antennas, each through sweep with the same
  // pattern grid and front.
  const int steps = 15;
  double grid_best = -1e9;
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < steps; ++j) {
      const double s = s_low + (s_high - s_low) * i / (steps - 1);
      const double p = p_low + (p_high - p_low) * j / (steps - 1);
      write_file(dir / "grid.session", fill_beam(s, p));
      const ArgumentRun swept =
          run_with_arguments(VORELIX_SWEEP,
                             {"--session", "grid.session", "--band", "300,300,1", "--pattern",
                              kBeamPattern, "--front", "0,90"},
                             dir.path());
      ASSERT_EQ(swept.exit_status, 0) << swept.err;
      const std::vector<std::string> fields = comma_fields(split_lines(swept.out).back());
      ASSERT_GE(fields.size(), 15u);
      if (!fields[14].empty()) grid_best = std::max(grid_best, std::stod(fields[14]));
    }
  }
  const ArgumentRun run =
      run_optimize({"--session", "beam.session", "--var", "S=0.1:0.3", "--var", "P=0.47:0.56",
                    "--goal", "fb max @ 300", "--pattern", kBeamPattern, "--front", "0,90",
                    "--algorithm", "global", "--max-evals", "200"},
                   dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err << run.out;
  EXPECT_GE(after_figure(run.out, "fb max @ 300"), grid_best - 0.1) << run.out;
  EXPECT_LT(evaluations(run.out), steps * steps) << run.out;
}

TEST(OptimizeSessionTest, TheSameSeedGivesTheSameResult) {
  ScratchDir dir;
  write_file(dir / "beam.session", kBeamTemplate);
  const std::vector<std::string> args = {
      "--session",   "beam.session", "--var",        "S=0.1:0.3", "--var",
      "P=0.47:0.56", "--goal",       "fb max @ 300", "--goal",    "swr <= 3 @ 300",
      "--pattern",   kBeamPattern,   "--front",      "0,90",      "--algorithm",
      "global",      "--max-evals",  "60",           "--seed",    "7",
      "--log",       "evals.csv"};
  const ArgumentRun first = run_optimize(args, dir.path());
  const std::string first_log = read_file(dir / "evals.csv");
  const ArgumentRun second = run_optimize(args, dir.path());
  EXPECT_EQ(first.exit_status, second.exit_status);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first_log, read_file(dir / "evals.csv"));
  // One row per evaluation after the header, CR LF as every file.
  EXPECT_EQ(static_cast<long>(split_lines(first_log).size()) - 1, evaluations(first.out));
  EXPECT_NE(first_log.find("\r\n"), std::string::npos);
}

TEST(OptimizeSessionTest, RefusedGeometryIsAnInfeasiblePointNotAnEnd) {
  // Values the analyzer's dialogues refuse: a length reaching 0 (a
  // zero-length wire), segment counts past the pulse table, a wire end below
  // a perfect ground.  Each is counted and logged with its reason, and the
  // search goes on to an antenna that meets the goal.
  std::string segments = dipole_template();
  segments.replace(segments.find("\n50\n"), 4, "\n{rint(N)}\n");
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> args;
  } cases[] = {
      {"zero length", dipole_template(), {"--var", "L=0:0.55:0"}},
      {"pulse limit",
       segments,
       {"--var", "N=10:90:80", "--var", "L=0.45:0.5", "--algorithm", "global"}},
      {"below ground",
       "D\nMONO\n7\n-1\n0\n1\n10\n0,0,{H}\n0,0,10.2\n.001\nN\nN\n1\n1,1,0\n0\nQ\n",
       {"--var", "H=-1:1:-1", "--algorithm", "global"}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_file(dir / "t.template", c.text);
    std::vector<std::string> args = {
        "--session",   "t.template",
        "--goal",      std::string(c.name) == "below ground" ? "r >= 30 @ 7" : "x = 0 +- 1 @ 299.8",
        "--log",       "evals.csv",
        "--max-evals", "120"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ArgumentRun run = run_optimize(args, dir.path());
    EXPECT_EQ(run.exit_status, 0) << c.name << "\n" << run.err << run.out;
    std::smatch match;
    EXPECT_TRUE(std::regex_search(run.out, match, std::regex("([1-9][0-9]*) infeasible")))
        << c.name << "\n"
        << run.out;
    const std::string log = read_file(dir / "evals.csv");
    EXPECT_NE(log.find(",0,"), std::string::npos) << c.name;
  }
}

TEST(OptimizeSessionTest, AGoalThatCannotBeMetEndsWithStatus3) {
  ScratchDir dir;
  write_file(dir / "dipole.session", dipole_template());
  const ArgumentRun run = run_optimize({"--session", "dipole.session", "--var", "L=0.4:0.55",
                                        "--goal", "r <= 5 @ 299.8", "--max-evals", "30"},
                                       dir.path());
  EXPECT_EQ(run.exit_status, 3) << run.err << run.out;
  EXPECT_NE(run.out.find("NOT MET"), std::string::npos) << run.out;
}

TEST(OptimizeSessionTest, HelpExplainsEveryOptionAndTheGoals) {
  ScratchDir dir;
  const ArgumentRun run = run_optimize({"--help"}, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  for (const char* word : {"--session", "--var", "--goal", "--algorithm", "--max-evals", "--seed",
                           "--z0", "--pattern", "--front", "--out", "--log", "gain(ZEN,AZ)",
                           "maxgain", "bwa", "weight", "+- T", "Exit status"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

TEST(OptimizeSessionTest, RefusedCommandLines) {
  ScratchDir dir;
  write_file(dir / "dipole.session", dipole_template());
  write_file(dir / "bad.session", "D\nX\n{L/}\n");
  write_file(dir / "unknown.session", "D\nX\n{L+Q}\n");
  const std::vector<std::string> base = {"--session", "dipole.session", "--var", "L=0.4:0.55"};
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--var", "L=1:2", "--goal", "swr <= 1.5 @ 28"}, "optimize: no --session FILE"},
      {{"--session", "dipole.session", "--goal", "swr <= 1.5 @ 28"}, "no --var"},
      {{"--session", "dipole.session", "--var", "L=0.4:0.55"}, "no --goal"},
      {{"--frobnicate"}, "unknown argument --frobnicate"},
      {{"--goal", "sw <= 1.5 @ 28"}, "at \"sw\": want a figure"},
      {{"--goal", "swr =< 1.5 @ 28"}, "at \"<\": want the target value after ="},
      {{"--goal", "swr <= abc @ 28"}, "at \"abc\": want the target value after <="},
      {{"--goal", "swr <= 1.5"}, "at its end: want @ and the frequencies"},
      {{"--goal", "swr <= 1.5 @ 28,"}, "at its end: want the frequencies"},
      {{"--goal", "swr <= 1.5 @ 0"}, "at \"0\": want the frequencies"},
      {{"--goal", "swr <= 1.5 @ 28MHz"}, "at \"28MHz\": want the frequencies"},
      {{"--goal", "fb max @ 28 weight 0"}, "at \"0\": want the weight"},
      {{"--goal", "fb max @ 28 please"}, "at \"please\": want nothing more"},
      {{"--goal", "x = 0 +- -1 @ 28"}, "at \"-1\": want the tolerance"},
      {{"--goal", "gain( >= 7 @ 28"}, "at \">=\": want the direction as gain(ZEN,AZ)"},
      {{"--goal", "gain(200,0) >= 7 @ 28"}, "at \"200\": want the direction"},
      {{"--goal", "gain(92,0) >= 7 @ 28"}, "not a direction of the --pattern grid"},
      {{"--goal", "swr <= 1.5 @ 28", "--var", "L=1:2"}, "--var L given twice"},
      {{"--goal", "swr <= 1.5 @ 28", "--var", "2L=1:2"}, "want NAME=LO:HI[:START]"},
      {{"--goal", "swr <= 1.5 @ 28", "--var", "M=2:1"}, "the lower bound must be below"},
      {{"--goal", "swr <= 1.5 @ 28", "--var", "M=1:2:3"}, "the start must lie within"},
      {{"--goal", "swr <= 1.5 @ 28", "--algorithm", "fast"}, "want local or global"},
      {{"--goal", "swr <= 1.5 @ 28", "--max-evals", "0"}, "--max-evals 0: want a whole number"},
      {{"--goal", "swr <= 1.5 @ 28", "--z0", "-50"}, "--z0 -50: the line impedance"},
      {{"--goal", "swr <= 1.5 @ 28", "--out", "dipole.session"},
       "--out dipole.session is the session template"},
      {{"--goal", "swr <= 1.5 @ 28", "--out", "VORELIX.INP"}, "is the geometry deck"},
      {{"--goal", "swr <= 1.5 @ 28", "--log", "LPT1.PRN"}, "is the printer spool file"},
      {{"--goal", "swr <= 1.5 @ 28", "--out", "a.session", "--log", "./a.session"},
       "is the --out file"},
      {{"--goal", "swr <= 1.5 @ 28", "--out", ""}, "--out wants a file name"},
      {{"--goal", "swr <= 1.5 @ 28", "--out", "-", "--log", "/dev/stdout"},
       "--out and --log both write standard output"},
      {{"--goal", "swr <= 1.5 @ 28", "--pattern", "0,5,37"}, "--pattern 0,5,37: want"},
      {{"--goal", "swr <= 1.5 @ 28", "--front", "0,91"}, "not a direction of the --pattern grid"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (c.args.size() >= 2 && c.args[0] == "--goal")
      args.insert(args.begin(), base.begin(), base.end());
    const ArgumentRun run = run_optimize(args, dir.path());
    EXPECT_EQ(run.exit_status, 2) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The template's placeholders are checked before any evaluation.
  for (const auto& [file, message] : std::vector<std::pair<std::string, std::string>>{
           {"bad.session", "template bad.session, line 3: {L/}"},
           {"unknown.session", "no variable Q (give it with --var Q=LO:HI)"}}) {
    const ArgumentRun run =
        run_optimize({"--session", file, "--var", "L=1:2", "--goal", "x = 0 @ 300"}, dir.path());
    EXPECT_EQ(run.exit_status, 2) << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
  const ArgumentRun missing = run_optimize(
      {"--session", "none.session", "--var", "L=1:2", "--goal", "x = 0 @ 300"}, dir.path());
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_NE(missing.err.find("cannot read session template none.session: No such file"),
            std::string::npos)
      << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "a.session"));
}

}  // namespace
}  // namespace vorelix::test_support
