// The sweep program against the analyzer, both run as real programs: R, X,
// pulse and power of every row digit for digit against the SOURCE DATA of
// the analyzer at the same frequency; the resonance against a bisection of
// the analyzer's reactance; the files it writes and the inputs it refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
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
};

// A dipole 0.5 m long, 50 segments (49 pulses), fed on its centre pulse 25.
const Antenna kFreeSpaceDipole{"free space dipole",
                               "1\n"
                               "1\n50\n0,0,-.25\n0,0,.25\n.001\nN\nN\n"
                               "1\n25,1,0\n0\n"};
// A horizontal dipole 0.25 m over a finite ground, with a second source.
const Antenna kDipoleOverGround{"dipole over ground",
                                "-1\n1\n13,.005\n"
                                "1\n21\n-.25,0,.25\n.25,0,.25\n.001\nN\nN\n"
                                "2\n10,1,0\n15,0,.5\n0\n"};
// The dipole with two S-parameter loads.
const Antenna kSparamDipole{"dipole with S-parameter loads",
                            "1\n"
                            "1\n21\n0,0,-.25\n0,0,.25\n.001\nN\nN\n"
                            "1\n10,1,0\n"
                            "2\nY\n5,2\n0,1\n1,0\n0,2\n12,1\n300,1\n0,0\n"};

// What the sweep reads: a disk report (which the sweep must not create) and
// a frequency that the band replaces; the menu commands after the start-up
// are ignored.
std::string sweep_session(const Antenna& antenna) {
  return "D\nRUN\n7\n" + antenna.after_frequency + "C\nN\nQ\n";
}

struct SourceData {
  std::string pulse, r, x, power;
};

std::string between(const std::string& line, const std::string& from, const std::string& to) {
  const std::size_t a = line.find(from);
  const std::size_t b = line.find(to, a + from.size());
  if (a == std::string::npos || b == std::string::npos) return "?";
  std::string s = line.substr(a + from.size(), b - a - from.size());
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The SOURCE DATA rows of an analyzer report, fields as printed.
std::vector<SourceData> source_data(const std::string& report) {
  std::vector<SourceData> rows;
  bool in_block = false;
  for (const std::string& line : split_lines(report)) {
    if (line.find("SOURCE DATA") != std::string::npos) {
      in_block = true;
    } else if (!in_block) {
      continue;
    } else if (line.find("********") != std::string::npos) {
      break;  // the next block
    } else if (line.rfind("PULSE ", 0) == 0) {
      rows.push_back({between(line, "PULSE", "VOLTAGE"), "", "", ""});
    } else if (line.find("IMPEDANCE = (") != std::string::npos && !rows.empty()) {
      const std::vector<std::string> parts = comma_fields(between(line, "IMPEDANCE = (", "J)"));
      rows.back().r = parts.at(0);
      rows.back().x = parts.at(1);
    } else if (line.find("POWER = ") != std::string::npos &&
               line.find("TOTAL") == std::string::npos && !rows.empty()) {
      rows.back().power = between(line, "POWER = ", "WATTS");
    }
  }
  return rows;
}

// The analyzer at `mhz` (typed as this text), its report on the screen.
std::vector<SourceData> analyzer_source_data(const Antenna& antenna, const std::string& mhz) {
  ScratchDir dir;
  const RunResult run = run_program(
      VORELIX_ANALYZER, "C\n" + mhz + "\n" + antenna.after_frequency + "C\nN\nQ\n", dir.path());
  EXPECT_EQ(run.exit_status, 0);
  return source_data(run.output);
}

TEST(SweepSession, RowsRepeatTheAnalyzersSourceDataDigitForDigit) {
  for (const Antenna* antenna : {&kFreeSpaceDipole, &kDipoleOverGround, &kSparamDipole}) {
    SCOPED_TRACE(antenna->name);
    ScratchDir dir;
    write_file(dir / "a.session", sweep_session(*antenna));
    const SweepRun run =
        run_sweep({"--session", "a.session", "--band", "250,350,50.5"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = split_lines(run.out);
    const std::size_t sources = antenna == &kDipoleOverGround ? 2 : 1;
    ASSERT_EQ(lines.size(), 1 + 2 * sources);  // 250 and 300.5
    std::size_t row = 1;
    for (const char* mhz : {"250", "300.5"}) {
      const std::vector<SourceData> expected = analyzer_source_data(*antenna, mhz);
      ASSERT_EQ(expected.size(), sources);
      for (std::size_t s = 0; s < sources; ++s, ++row) {
        const std::vector<std::string> f = comma_fields(lines[row]);
        ASSERT_EQ(f.size(), 11u) << lines[row];
        EXPECT_EQ(f[0], mhz);
        EXPECT_EQ(f[1], std::to_string(s + 1));
        EXPECT_EQ(f[2], expected[s].pulse);
        EXPECT_EQ(f[3], expected[s].r) << "R at " << mhz;
        EXPECT_EQ(f[4], expected[s].x) << "X at " << mhz;
        EXPECT_EQ(f[10], expected[s].power) << "power at " << mhz;
      }
    }
    // The report channel of the script is not opened.
    EXPECT_FALSE(std::filesystem::exists(dir / "RUN.OUT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "VORELIX.INP"));
  }
}

TEST(SweepSession, ResonanceAgreesWithABisectionOfTheAnalyzersReactance) {
  // Bisection on the analyzer's X of the free-space dipole between 250 MHz
  // (capacitive) and 350 MHz (inductive), down to a bracket of 0.0016 MHz.
  auto reactance = [](double mhz) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", mhz);
    const std::vector<SourceData> rows = analyzer_source_data(kFreeSpaceDipole, text);
    return rows.empty() ? std::numeric_limits<double>::quiet_NaN()
                        : std::strtod(rows[0].x.c_str(), nullptr);
  };
  double low = 250, high = 350;
  ASSERT_LT(reactance(low), 0);
  ASSERT_GT(reactance(high), 0);
  while (high - low > 0.002) {
    const double mid = 0.5 * (low + high);
    (reactance(mid) < 0 ? low : high) = mid;
  }
  ScratchDir dir;
  write_file(dir / "a.session", sweep_session(kFreeSpaceDipole));
  const SweepRun run = run_sweep({"--session", "a.session", "--band", "250,350,1"}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::string found = between(run.err, "resonance at ", " MHz");
  // Over one 1 MHz step X is straight to within X''/8 / X' = 0.0012 / 8 /
  // 3.2 MHz; the bracket adds 0.0016 MHz: 0.005 MHz bounds both.
  EXPECT_NEAR(std::strtod(found.c_str(), nullptr), 0.5 * (low + high), 0.005) << run.err;
  EXPECT_NE(run.err.find("X rising through 0"), std::string::npos) << run.err;
}

TEST(SweepSession, AnUnusableLoadIsNamedAsTheAnalyzerNamesIt) {
  // An S-parameter load 50 / 0 on pulse 20: not finite at any frequency.
  const Antenna antenna{"dipole with a load of zero denominator",
                        "1\n"
                        "1\n50\n0,0,-.25\n0,0,.25\n.001\nN\nN\n"
                        "1\n25,1,0\n"
                        "1\nY\n20,0\n50,0\n"};
  ScratchDir dir;
  const RunResult analyzer =
      run_program(VORELIX_ANALYZER, "C\n290\n" + antenna.after_frequency + "C\nQ\n", dir.path());
  EXPECT_EQ(analyzer.exit_status, 0);
  EXPECT_NE(analyzer.output.find(
                "\nLOAD NO. 1 IMPEDANCE NOT FINITE AT THIS FREQUENCY - NO CURRENTS COMPUTED\n"),
            std::string::npos)
      << analyzer.output;
  write_file(dir / "a.session", sweep_session(antenna));
  const SweepRun run = run_sweep({"--session", "a.session", "--band", "290,300,10"}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::vector<std::string> lines = split_lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[1], "290,1,25,,,,,,,,");
  EXPECT_EQ(lines[2], "300,1,25,,,,,,,,");
  EXPECT_NE(run.err.find("load no. 1 impedance not finite at 290 MHz: no currents\n"
                         "load no. 1 impedance not finite at 300 MHz: no currents\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("singular"), std::string::npos) << run.err;
}

TEST(SweepSession, WiresOfTheGeometryDeckAreSweptAsTheAnalyzerReadsThem) {
  ScratchDir dir;
  write_file(dir / "DIP.NEC", "CM dipole\r\nCE\r\nGW,1,21,0,0,-.25,0,0,.25,.001\r\nGE\r\nEN\r\n");
  ASSERT_EQ(run_program(VORELIX_DECKCONV, "DIP\n", dir.path()).exit_status, 0);
  // With the deck the start-up asks no wire questions: sources and loads follow.
  const std::string after_frequency = "1\n1\n10,1,0\n0\n";
  write_file(dir / "a.session", "D\nRUN\n7\n" + after_frequency + "C\nQ\n");
  const SweepRun run = run_sweep({"--session", "a.session", "--band", "300,300,1"}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "RUN.OUT"));
  const RunResult analyzer =
      run_program(VORELIX_ANALYZER, "D\nRUN\n300\n" + after_frequency + "C\nN\nQ\n", dir.path());
  ASSERT_EQ(analyzer.exit_status, 0) << analyzer.output;
  const std::vector<SourceData> expected = source_data(read_file(dir / "RUN.OUT"));
  ASSERT_EQ(expected.size(), 1u);
  const std::vector<std::string> f = comma_fields(split_lines(run.out).at(1));
  EXPECT_EQ(f[2], "10");
  EXPECT_EQ(f[3], expected[0].r);
  EXPECT_EQ(f[4], expected[0].x);
  EXPECT_EQ(f[10], expected[0].power);
}

TEST(SweepSession, CsvFileAndPictureAreWrittenWholeAndNothingElse) {
  ScratchDir dir;
  write_file(dir / "a.session", sweep_session(kFreeSpaceDipole));
  const bool gnuplot = std::system("command -v gnuplot > /dev/null 2>&1") == 0;
  std::vector<std::string> args = {"--session", "a.session", "--band", "280,290,2.5",
                                   "--z0",      "75",        "--csv",  "band.csv"};
  if (gnuplot) args.insert(args.end(), {"--plot", "band.png"});
  const SweepRun run = run_sweep(args, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string csv = read_file(dir / "band.csv");
  const std::vector<std::string> lines = split_lines(csv);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0],
            "frequency_mhz,source,pulse,r_ohm,x_ohm,z_mag_ohm,z_phase_deg,swr,return_loss_db,"
            "current_mag_a,power_w");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(csv.begin(), csv.end(), '\r'));
  EXPECT_EQ(comma_fields(lines[5])[0], "290");
  EXPECT_NE(run.err.find("minimum SWR"), std::string::npos);
  EXPECT_NE(run.err.find("(z0 75 ohms)"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  if (gnuplot) {
    EXPECT_EQ(names, (std::vector<std::string>{"a.session", "band.csv", "band.png"}));
    EXPECT_EQ(read_file(dir / "band.png").substr(1, 3), "PNG");
  } else {
    EXPECT_EQ(names, (std::vector<std::string>{"a.session", "band.csv"}));
  }
}

TEST(SweepSession, BadInputIsRefusedWithAReasonAndNothingWritten) {
  struct Case {
    const char* what;
    std::string session;
    std::vector<std::string> args;  // after --session a.session
    const char* reason;
    int status = 2;         // 1 a file or the script, 2 the command line
    std::string deck = "";  // VORELIX.INP in the directory when not empty
  };
  // A geometry deck of one wire whose two ends are the same point.
  std::string zero_length_deck(60, '\0');
  zero_length_deck[0] = 1;   // header: one wire
  zero_length_deck[30] = 5;  // five segments, every coordinate 0
  const std::string dipole = sweep_session(kFreeSpaceDipole);
  const std::vector<std::string> csv = {"--csv", "out.csv"};
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), csv.begin(), csv.end());
    return args;
  };
  const std::vector<Case> cases = {
      {"no wires", "C\n7\n1\n0\nC\nQ\n", with({"--band", "7,8,1"}), "defines no antenna", 1},
      {"deck wire of zero length", "C\n7\n1\nC\nQ\n", with({"--band", "7,8,1"}),
       "the start-up stopped (last screen lines: \"WIRE LENGTH IS ZERO.\", \"WIRE NO. 1 OF THE "
       "GEOMETRY DECK\")",
       1, zero_length_deck},
      {"script ends in the wires", "C\n7\n1\n1\n12\n", with({"--band", "7,8,1"}),
       "ends before the first menu command", 1},
      {"stop below start", dipole, with({"--band", "350,250,1"}), "stop frequency is below"},
      {"step 0", dipole, with({"--band", "250,350,0"}), "step must be above 0"},
      {"negative step", dipole, with({"--band", "250,350,-1"}), "step must be above 0"},
      {"too many frequencies", dipole, with({"--band", "1,100001,1"}), "more than 100000"},
      {"wavelength overflow", dipole, with({"--band", "1e-39,1,1"}), "overflows"},
      {"z0 zero", dipole, with({"--band", "250,350,1", "--z0", "0"}), "above 0 ohms"},
      {"z0 negative", dipole, with({"--band", "250,350,1", "--z0", "-50"}), "above 0 ohms"},
      {"z0 not a number", dipole, with({"--band", "250,350,1", "--z0", "fifty"}), "above 0 ohms"},
      {"picture type", dipole, with({"--band", "250,350,1", "--plot", "a.gif"}), ".png or .svg"},
      {"unknown option", dipole, with({"--band", "250,350,1", "--step", "1"}),
       "unknown argument --step"},
      {"csv directory missing",
       dipole,
       {"--band", "250,350,1", "--csv", "no/out.csv"},
       "cannot create file no/out.csv: No such file or directory",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_file(dir / "a.session", c.session);
    if (!c.deck.empty()) write_file(dir / "VORELIX.INP", c.deck);
    std::vector<std::string> args = {"--session", "a.session"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const SweepRun run = run_sweep(args, dir.path());
    EXPECT_EQ(run.exit_status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("sweep: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    const std::vector<std::string> expected =
        c.deck.empty() ? std::vector<std::string>{"a.session"}
                       : std::vector<std::string>{"VORELIX.INP", "a.session"};
    EXPECT_EQ(left, expected);
  }
  ScratchDir dir;
  const SweepRun missing = run_sweep({"--session", "none.session", "--band", "7,8,1"}, dir.path());
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_NE(missing.err.find("cannot read session file none.session"), std::string::npos);
}

}  // namespace
}  // namespace vorelix::test_support
