// The inspect program run for real: exit statuses, the table and the JSON
// (parsed back by Python's json module), and no false warning on the
// examples, the golden sessions and the validation antennas.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// Runs the inspect binary through the shell inside dir, with standard output and error both sent
// to a hidden file there and standard input from /dev/null, then reads that file back and deletes
// it.
RunResult inspect(const std::filesystem::path& dir, const std::string& args) {
  const auto out = dir / ".out";
  const std::string command = "cd '" + dir.string() + "' && '" VORELIX_INSPECT "' " + args +
                              " > '" + out.string() + "' 2>&1 < /dev/null";
  const int raw = std::system(command.c_str());
  RunResult result;
  // A run that did not exit normally, such as one ended by a signal, reports -1, a status no case
  // expects.
  result.exit_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.output = read_file(out);
  // Deleting the capture leaves in dir only what the program and the test wrote.
  std::filesystem::remove(out);
  return result;
}

// A free-space dipole of 3 segments at 299.8 MHz (0.16 wavelength each):
// too long for the pulse basis.
const std::string kCoarseDipole = script(
    {"C", "299.8", "1", "1", "3", "0,0,-.24", "0,0,.24", ".001", "N", "N", "1", "1,1,0", "0", "Q"});

// Collects every .session file from three folders of the source tree and runs inspect on each
// alone; status 0 is the only pass, since a warning gives 3.
TEST(InspectProgram, NoFalseWarningOnKnownGoodAntennas) {
  const std::filesystem::path root = VORELIX_SOURCE_DIR;
  std::vector<std::filesystem::path> sessions;
  for (const char* folder : {"examples", "tests/golden/sessions", "validation/cases"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() == ".session") sessions.push_back(entry.path());
    }
  }
  // Guards against a moved or emptied folder, which would leave the loop nothing to run and the
  // test passing.
  ASSERT_GT(sessions.size(), 20u);
  for (const auto& session : sessions) {
    SCOPED_TRACE(session.string());
    // A fresh directory per session, each copied under the same name, keeps files from one run out
    // of the next.
    ScratchDir dir;
    std::filesystem::copy_file(session, dir / "a.session");
    const RunResult run = inspect(dir.path(), "--session a.session");
    EXPECT_EQ(run.exit_status, 0) << run.output;
  }
}

// The coarse dipole trips segment_too_long and nothing else, so the output is a heading line, the
// column titles, one row and the count.
TEST(InspectProgram, WarningGivesStatusThreeAndTheTable) {
  ScratchDir dir;
  write_file(dir / "coarse.session", kCoarseDipole);
  const RunResult run = inspect(dir.path(), "--session coarse.session");
  EXPECT_EQ(run.exit_status, 3);
  const std::vector<std::string> lines = split_lines(run.output);
  ASSERT_GE(lines.size(), 4u) << run.output;
  // 3 segments on a free wire give 2 pulses, one fewer than the segments; environment 1 is
  // reported as free space.
  EXPECT_EQ(lines[0], "inspect: coarse.session: 1 wires, 2 pulses, 299.8 MHz, free space");
  EXPECT_EQ(lines[1].rfind("CHECK", 0), 0u);
  // rfind at position 0 tests for a prefix: the row is fixed up to the unit column and may carry
  // more after it.
  EXPECT_EQ(lines[2].rfind(
                "segment_too_long       1     -     -     0.16        0.1         wavelengths", 0),
            0u)
      << lines[2];
  EXPECT_EQ(lines[3], "1 warning");
}

// The JSON is written to a file because the capture is a string, and Python's json module reads it
// back; a malformed document makes the script fail and the ASSERT stop the test.
TEST(InspectProgram, JsonParsesBackWithTheFindings) {
  ScratchDir dir;
  write_file(dir / "coarse.session", kCoarseDipole);
  const RunResult run = inspect(dir.path(), "--session coarse.session --json");
  EXPECT_EQ(run.exit_status, 3);
  write_file(dir / "out.json", run.output);
  const std::string python =
      "python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); w=d[\"warnings\"][0]; "
      "print(d[\"pulses\"], d[\"environment\"], len(d[\"warnings\"]), w[\"check\"], w[\"wire\"], "
      "round(w[\"value\"], 4), w[\"limit\"], w[\"unit\"])' '" +
      (dir / "out.json").string() + "' > '" + (dir / "parsed").string() + "'";
  ASSERT_EQ(std::system(python.c_str()), 0) << run.output;
  // Python prints the fields on one line separated by spaces; the value is rounded to 4 places
  // because the stored figure need not be exactly 0.16.
  EXPECT_EQ(read_file(dir / "parsed"), "2 free space 1 segment_too_long 1 0.16 0.1 wavelengths\n");
}

// The power budget: a lossless dipole in free space radiates all the power
// that goes in (average gain 1), a monopole over perfect ground fills half
// the sphere (2).
TEST(InspectProgram, AverageGainKeepsThePowerBudget) {
  // Both examples are solved at 7 MHz through --frequency, which values[0] shows replaces the
  // session's own frequency; the solved average gain must land within 1 % of the budget, while the
  // expected figure must match it exactly.
  const std::filesystem::path root = VORELIX_SOURCE_DIR;
  for (const auto& [name, expected] :
       {std::pair{"dipole_free_space", 1.0}, std::pair{"monopole_perfect_ground", 2.0}}) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    std::filesystem::copy_file(root / "examples" / (std::string(name) + ".session"),
                               dir / "a.session");
    const RunResult run = inspect(dir.path(), "--session a.session --frequency 7 --json");
    EXPECT_EQ(run.exit_status, 0) << run.output;
    write_file(dir / "out.json", run.output);
    const std::string python =
        "python3 -c 'import json,sys; s=json.load(open(sys.argv[1]))[\"solved\"]; "
        "print(s[\"frequency_mhz\"], s[\"average_gain\"], s[\"expected_gain\"], sep=\",\")' '" +
        (dir / "out.json").string() + "' > '" + (dir / "parsed").string() + "'";
    ASSERT_EQ(std::system(python.c_str()), 0) << run.output;
    // The script separates the three figures by commas, which numbers reads after the trailing
    // newline is trimmed.
    const std::vector<double> values = numbers(trim(read_file(dir / "parsed")));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], 7);
    EXPECT_NEAR(values[1], expected, 0.01 * expected);
    EXPECT_EQ(values[2], expected);
  }
}

// Three wires, wires 1 and 2 crossing without a junction (warned), wire 3
// clear of them; one source and one load.
const std::string kCrossing = script(
    {"C", "299.8",     "1",        "3",      "21", "0,0,-.24", "0,0,.24",   ".001",    "N",
     "9", "-.2,0,.01", ".2,0,.01", ".001",   "N",  "5",        "0,0.1,-.2", "0,.1,.2", ".001",
     "N", "N",         "1",        "10,1,0", "1",  "N",        "15,5,0",    "Q"});

// Wires of 21, 9 and 5 segments have 20, 8 and 4 pulses, 32 centres in all; each wire number and
// the labels S1 and L1 must appear exactly once.
TEST(InspectProgram, PictureDrawsEveryWireAndMark) {
  ScratchDir dir;
  write_file(dir / "cross.session", kCrossing);
  const RunResult run = inspect(dir.path(), "--session cross.session --picture cross.svg");
  // Status 3 comes from the crossing warning, and the picture is still written.
  ASSERT_EQ(run.exit_status, 3) << run.output;
  const std::string svg = read_file(dir / "cross.svg");
  // The warned wires 1 and 2 in red, wire 3 in black (each colour once more
  // for its legend sample).
  EXPECT_EQ(occurrences(svg, "stroke='rgb(255,  48,  48)'"), 3u);
  EXPECT_EQ(occurrences(svg, "stroke='rgb(  0,   0,   0)'"), 2u);
  // 32 pulse centres, and the legend's sample twice.
  EXPECT_EQ(occurrences(svg, "#gpPt6' transform"), 34u);
  for (const char* label : {">1<", ">2<", ">3<", ">S1<", ">L1<"}) {
    EXPECT_EQ(occurrences(svg, label), 1u) << label;
  }
  for (const char* legend : {"warned wires", "pulse centres", "wire numbers", "sources", "loads",
                             "inspect: cross.session, 299.8 MHz"}) {
    EXPECT_NE(svg.find(legend), std::string::npos) << legend;
  }
}

// With --frequency the monopole is solved, so its wires are coloured by current, and the picture
// carries a colour bar and the ground plane of the perfect ground session.
TEST(InspectProgram, PictureWithCurrentsHasAColourBarInAmperes) {
  const std::filesystem::path root = VORELIX_SOURCE_DIR;
  ScratchDir dir;
  std::filesystem::copy_file(root / "examples" / "monopole_perfect_ground.session",
                             dir / "m.session");
  const RunResult run =
      inspect(dir.path(), "--session m.session --frequency 7 --picture m.svg --view 30,20");
  // Status 0: this example trips no check at 7 MHz.
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const std::string svg = read_file(dir / "m.svg");
  EXPECT_NE(svg.find("current magnitude (A)"), std::string::npos);
  EXPECT_NE(svg.find("ground plane"), std::string::npos);
  EXPECT_NE(svg.find("wires (colour: current)"), std::string::npos);
}

// The same dipole at 60 MHz has segments of a third of a wavelength: its
// power budget is off by more than 10 % and says so, beside the segment check.
TEST(InspectProgram, AverageGainOffTheBudgetWarns) {
  // The example is solved at 60 MHz instead of its own frequency; the budget row must show an
  // average gain of 0.8537, 0.146 below 1, and the segment row must appear once beside it.
  const std::filesystem::path root = VORELIX_SOURCE_DIR;
  ScratchDir dir;
  std::filesystem::copy_file(root / "examples" / "dipole_free_space.session", dir / "a.session");
  const RunResult run = inspect(dir.path(), "--session a.session --frequency 60");
  EXPECT_EQ(run.exit_status, 3);
  const std::vector<std::string> lines = split_lines(run.output);
  EXPECT_EQ(lines_starting(lines, "segment_too_long").size(), 1u) << run.output;
  const std::vector<std::string> budget = lines_starting(lines, "average_gain");
  ASSERT_EQ(budget.size(), 1u) << run.output;
  EXPECT_EQ(budget[0].rfind("average_gain           -     -     6     0.8537", 0), 0u) << budget[0];
}

// A currents file the analyzer wrote for the example dipole colours its
// picture; the monopole's file (another antenna) is refused.
TEST(InspectProgram, CurrentsFileOfThisAntennaOnly) {
  // The analyzer runs on both sessions first so that each writes its currents file into dir: the
  // dipole's session yields DIPCUR.OUT and the monopole script MONO.OUT.
  const std::filesystem::path root = VORELIX_SOURCE_DIR;
  ScratchDir dir;
  std::filesystem::copy_file(root / "examples" / "dipole_free_space.session", dir / "d.session");
  write_file(dir / "m.session", script({"C", "7", "-1", "0", "1", "10", "0,0,0", "0,0,10.5", ".001",
                                        "N", "N", "1", "1,1,0", "0", "C", "Y", "MONO", "Q"}));
  run_program(VORELIX_ANALYZER, read_file(dir / "d.session"), dir.path());
  run_program(VORELIX_ANALYZER, read_file(dir / "m.session"), dir.path());
  ASSERT_TRUE(std::filesystem::exists(dir / "DIPCUR.OUT"));
  ASSERT_TRUE(std::filesystem::exists(dir / "MONO.OUT"));

  RunResult run = inspect(dir.path(), "--session d.session --currents DIPCUR.OUT --picture d.svg");
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_NE(read_file(dir / "d.svg").find("current magnitude (A)"), std::string::npos);

  // A currents file whose rows per wire differ from the session's nodes, 11 rows against 13 here,
  // is refused with status 1, and no picture is written.
  run = inspect(dir.path(), "--session d.session --currents MONO.OUT --picture m.svg");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.output.find("inspect: --currents: result file MONO.OUT is for another antenna: "
                            "wire 1 has 11 current rows, the session's wire 13 nodes"),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "m.svg"));
  // A missing currents file also gives status 1; only the message's prefix is fixed.
  run = inspect(dir.path(), "--session d.session --currents NONE.OUT --picture m.svg");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output.rfind("inspect: --currents: ", 0), 0u) << run.output;
}

// Usage errors give status 2 and file errors 1; each message is checked as a prefix of the output,
// so the system's error text after it may vary.
TEST(InspectProgram, BadCommandLinesAndFileErrors) {
  ScratchDir dir;
  write_file(dir / "coarse.session", kCoarseDipole);
  // link.svg points at the session, so writing the picture there would overwrite the script; the
  // case that uses it must be refused.
  std::filesystem::create_symlink("coarse.session", dir / "link.svg");
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"", 2, "inspect: no --session FILE"},
      {"--session", 2, "inspect: --session wants a value"},
      {"--session coarse.session --json --json", 2, "inspect: --json given twice"},
      {"--session coarse.session --bogus", 2, "inspect: unknown argument --bogus"},
      {"--session coarse.session --frequency 0", 2, "inspect: --frequency 0: the frequency"},
      {"--session coarse.session --frequency x1", 2, "inspect: --frequency x1: the frequency"},
      {"--session coarse.session --view 10", 2, "inspect: --view 10: the view must be AZ,EL"},
      {"--session coarse.session --view 10,95", 2, "inspect: --view 10,95: the view"},
      {"--session coarse.session --picture a.gif", 2, "inspect: --picture a.gif: the name must"},
      {"--session coarse.session --picture /dev/stdout", 2,
       "inspect: --picture /dev/stdout: the table goes to standard output"},
      {"--session coarse.session --picture link.svg", 2,
       "inspect: --picture link.svg is the session script: give another name"},
      {"--session missing.session", 1,
       "inspect: cannot read session file missing.session: No such"},
      {"--session .", 1, "inspect: cannot read session file .: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult run = inspect(dir.path(), c.args);
    EXPECT_EQ(run.exit_status, c.status);
    EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
  }
  // After all the cases, the picture through the link among them, the session script must still be
  // byte for byte what was written.
  EXPECT_EQ(read_file(dir / "coarse.session"), kCoarseDipole);
}

// Help exits with status 0 and names each option as well as the exit statuses.
TEST(InspectProgram, HelpExplainsEveryOption) {
  ScratchDir dir;
  const RunResult run = inspect(dir.path(), "--help");
  EXPECT_EQ(run.exit_status, 0);
  for (const char* option : {"--session", "--frequency", "--currents", "--picture", "--view",
                             "--json", "--help", "Exit status"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace vorelix::test_support
