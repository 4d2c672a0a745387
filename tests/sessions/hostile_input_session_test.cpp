// Hostile sessions through the real programs: an abandoned geometry dialogue
// leaves no model to compute with, and extreme answers are refused with the
// accepted range so that no report, screen or result file shows a number
// that is not finite, and postproc reads back every result file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/mbf_real.h"
#include "support/geometry_deck_bytes.h"
#include "support/test_support.h"

namespace vorelix::test_support {
using namespace common;
namespace {

// The exact refusal the analyzer prints for a command while no pulses exist; the tests look for it
// directly after the echoed command and a blank line.
const std::string kNoPulses = "NO PULSES YET...ENTER THE GEOMETRY FIRST (G)\n";

// A centre-fed dipole in free space at 7 MHz, its sources and no load.
const std::string kDipole = "1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\n";
// Every command that needs pulses; without any, none of them asks a question.
const std::string kCommandsNeedingCurrents = "C\nP\nN\nX\nL\n";

// ---- An abandoned geometry dialogue ----

TEST(AbandonedGeometry, LeavesNoModelForAnyCommandThatNeedsCurrents) {
  // Every answer string starts at the frequency question ("7" MHz, then "1") and finishes with a
  // wire count of 0, so the geometry dialogue is left without a usable model.
  const struct {
    const char* name;
    std::string answers;  // from the frequency question to the menu
  } cases[] = {
      {"pulse limit passed, then no wires", "7\n1\n1\n60\n0,0,0\n0,0,1\n.001\nN\n0\n"},
      {"two wires, the second passing the limit, then no wires",
       "7\n1\n2\n30\n0,0,0\n0,0,1\n.001\nN\n30\n1,0,0\n1,0,1\n.001\nN\n0\n"},
      {"solved, then G, a new wire abandoned by 0 segments, then no wires",
       "7\n1\n" + kDipole + "C\nN\nG\n1\n2\n4\n0,0,0\n0,0,4\n.001\nN\n0\n0\n"},
      {"solved, then G, a new geometry changed again, then no wires",
       "7\n1\n" + kDipole + "C\nN\nG\n1\n1\n4\n0,0,0\n0,0,4\n.001\nN\nY\n0\n"},
      {"solved, then G and no wires at once", "7\n1\n" + kDipole + "C\nN\nG\n1\n0\n"},
  };
  // Each case runs in its own scratch directory, so RUN.OUT and any result file from one case
  // cannot be counted in the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // The session opens the report RUN, which becomes RUN.OUT. It then gives the case's answers,
    // tries every command that needs currents, and quits.
    const auto run = run_program(
        VORELIX_ANALYZER, "D\nRUN\n" + c.answers + kCommandsNeedingCurrents + "Q\n", dir.path());
    // An abandoned geometry must bring the analyzer back to its menu, not end it with an error
    // status.
    EXPECT_EQ(run.exit_status, 0) << run.output;
    // Each letter must be refused exactly once, right after its echo. Any question asked in
    // between would break the match.
    for (const char* letter : {"C", "P", "N", "X", "L"}) {
      EXPECT_EQ(occurrences(run.output, std::string("COMMAND ? ") + letter + "\n\n" + kNoPulses),
                1u)
          << letter;
    }
    const std::string report = read_file(dir / "RUN.OUT");
    EXPECT_EQ(occurrences(report, "PATTERN DATA"), 0u);
    EXPECT_EQ(occurrences(report, "NEAR FIELDS"), 0u);
    // The equality must hold both with and without a dipole solved first. In the first two cases
    // nothing was solved, so both counts are zero.
    EXPECT_EQ(occurrences(report, "CURRENT DATA"), occurrences(report, "SOURCE DATA"))
        << "only the currents of the first, solved, antenna";
  }
}

// The 60-segment wire passes the pulse limit and is abandoned, and the following C is refused. A
// fresh G with the dipole must then be solved from scratch, as if the abandoned wire had never
// been entered.
TEST(AbandonedGeometry, ANewGeometryAfterwardsIsSolvedAfresh) {
  ScratchDir dir;
  const auto run = run_program(VORELIX_ANALYZER,
                               "D\nRUN\n7\n1\n" + kDipole +
                                   "C\nN\nG\n1\n1\n60\n0,0,0\n0,0,1\n.001\nN\n0\nC\nG\n1\n" +
                                   kDipole + "C\nN\nQ\n",
                               dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::string report = read_file(dir / "RUN.OUT");
  // Two solves: the dipole before the abandoned geometry and the dipole entered again. The
  // abandoned wire and the refused C add no matrix fill.
  EXPECT_EQ(occurrences(report, "FILL MATRIX  : "), 2u);
  // The same dipole twice: the same source data twice.
  const auto first = report.find("    SOURCE DATA     ");
  // Searching from first + 1 keeps find from returning the first heading a second time.
  const auto second = report.find("    SOURCE DATA     ", first + 1);
  // Stops the test if the second heading is missing; substr at npos would otherwise throw
  // std::out_of_range.
  ASSERT_NE(second, std::string::npos);
  // The 300 characters after each heading cover the table that follows it. Identical text means
  // the re-entered dipole was not solved against leftovers of the abandoned geometry.
  EXPECT_EQ(report.substr(first, 300), report.substr(second, 300));
}

// ---- The geometry deck ----

// One wire record from (0,0,0) to (0,0,z2), radius .001, with the bytes of
// the given real as z2.
std::string deck_with_wire(std::int16_t segments, MbfBytes z2) {
  // z2 is written as 0 here and overwritten byte for byte below. This lets the deck hold values a
  // float cannot express, such as an exponent byte of FF.
  std::string bytes = deck_bytes(1, {{segments, 0, 0, 0, 0, 0, 0, 0.001f}});
  // Copies each raw byte to the offset of the first wire's z2.
  for (std::size_t i = 0; i < z2.size(); ++i)
    bytes[deck_z2_offset(1) + i] = static_cast<char>(z2[i]);
  return bytes;
}

// The deck's single wire has 60 segments, past the pulse limit, so the analyzer refuses the deck
// and asks at the keyboard. The answer of 0 wires then leaves no pulses, so all five commands
// print kNoPulses.
TEST(AbandonedGeometry, DeckWireOfSixtySegmentsThenNoWires) {
  ScratchDir dir;
  test_support::write_file(dir / "VORELIX.INP", deck_with_wire(60, to_mbf(1.0f)));
  const auto run = run_program(VORELIX_ANALYZER,
                               "D\nRUN\n7\n1\n0\n" + kCommandsNeedingCurrents + "Q\n", dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_NE(run.output.find("PULSE NUMBER EXCEEDS DIMENSION\n"
                            "GEOMETRY DECK NOT USED...ENTER THE GEOMETRY AT THE KEYBOARD\n"),
            std::string::npos);
  EXPECT_EQ(occurrences(run.output, kNoPulses), 5u);
  EXPECT_NE(read_file(dir / "RUN.OUT").find("NO. OF WIRES: 1 "), std::string::npos);
}

// The session stops after the frequency answers. The deck alone must end the program before any
// menu prompt appears. For example, 2E6 lies outside ±1E6, and z2 = 1E-30 with end one at the
// origin makes a wire of zero length.
TEST(GeometryDeckRanges, DeckRealsBeyondTheKeyboardRangesEndTheProgram) {
  const struct {
    const char* name;
    MbfBytes z2;
    const char* message;
  } cases[] = {
      {"exponent byte FF",
       {0xFF, 0xFF, 0x7F, 0xFF},
       "COORDINATE OUTSIDE -1E6 TO 1E6 METERS IN GEOMETRY DECK.\n"},
      {"2E6", to_mbf(2E6f), "COORDINATE OUTSIDE -1E6 TO 1E6 METERS IN GEOMETRY DECK.\n"},
      {"1E-30 from end one", to_mbf(1E-30f), "WIRE LENGTH IS ZERO.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    test_support::write_file(dir / "VORELIX.INP", deck_with_wire(4, c.z2));
    const auto run = run_program(VORELIX_ANALYZER, "D\nRUN\n7\n1\n", dir.path());
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(occurrences(run.output, "COMMAND ?"), 0u);
  }
}

// ---- No number that is not finite ----

TEST(NoInfOrNan, TheDetectorSeesTheWaysSuchNumbersArePrinted) {
  // Upper, lower and mixed case, a sign, and a trailing comma or CR LF must all be caught.
  for (const char* text : {" NAN ", "-nan", " INF ,", "-Inf", "1,inf\r\n", "INFINITY"}) {
    EXPECT_TRUE(has_non_finite(text)) << text;
  }
  // Words that merely contain INF or NAN, such as INFINITE or FINANCE, must not count. The
  // detector therefore has to look at whole words, not substrings.
  EXPECT_FALSE(has_non_finite("IMPEDANCE = INFINITE (ZERO CURRENT)"));
  EXPECT_FALSE(has_non_finite("FINANCE"));
}

struct HostileCase {
  const char* name;
  std::string session;  // the whole analyzer input
  std::string message;  // expected on the screen (and as given in the docs)
  int result_files = 1;
};

// The free-space dipole with one answer replaced; `tail` follows the problem.
std::string dipole(const std::string& frequency, const std::string& end1, const std::string& end2,
                   const std::string& radius, const std::string& source, const std::string& tail) {
  // Each argument is spliced in as one answer. A refused value followed by a valid one, as in
  // "1E12\n7", makes the analyzer refuse the first and accept the retry.
  return "D\nRUN\n" + frequency + "\n1\n1\n12\n" + end1 + "\n" + end2 + "\n" + radius +
         "\nN\nN\n1\n" + source + "\n0\n" + tail + "Q\n";
}

// A horizontal half-wave dipole at 299.8 MHz over the given media (after the
// media count), then `tail`.
std::string horizontal_dipole(const std::string& media, const std::string& tail) {
  // The media text is inserted after the frequency and the -1 answer, and is followed by a
  // 21-segment horizontal wire fed on pulse 10.
  return "D\nRUN\n299.8\n-1\n" + media +
         "1\n21\n-.25,0,.25\n.25,0,.25\n.001\nN\nN\n1\n10,1,0\n0\n" + tail + "Q\n";
}

// Both kinds of pattern down to the nadir, each with a file.
const std::string kGroundPattern =
    "P\nV\nN\n0\n0,10,19\n0,0,1\nY\nPAT\nP\nD\n0,10,19\n0,45,2\nY\nPATD\n";
// Used as the expected message when no refusal is expected. Seeing the file-name prompt only shows
// that the dialogue reached the file question.
const std::string kFileName = "FILENAME (NAME.OUT)";

const std::string kEnd1 = "0,0,-10.25";
const std::string kEnd2 = "0,0,10.25";
const std::string kFiles =
    "C\nY\nCUR\nP\nV\nN\n100\n0,10,19\n0,0,1\nY\nPAT\n"
    "N\nE\n0,1,2\n0,0,1\n0,1,2\nN\nY\nNF\n";

// Each case either gives an out-of-range answer followed by an accepted one, or gives values the
// analyzer accepts but must carry through without printing a non-finite number.
std::vector<HostileCase> hostile_cases() {
  return {
      {"frequency 1E12 MHz", dipole("1E12\n7", kEnd1, kEnd2, ".001", "6,1,0", kFiles),
       "FREQUENCY MUST BE AT MOST 1E9 MHZ\n", 3},
      {"radius 1E30", dipole("7", kEnd1, kEnd2, "1E30\n.001", "6,1,0", kFiles),
       "RADIUS MUST LIE FROM 1E-30 TO 1E6 METERS\n", 3},
      {"radius 1E-45", dipole("7", kEnd1, kEnd2, "1E-45\n.001", "6,1,0", kFiles),
       "RADIUS MUST LIE FROM 1E-30 TO 1E6 METERS\n", 3},
      {"ends 2E19 apart", dipole("7", "0,0,-1E19\n" + kEnd1, kEnd2, ".001", "6,1,0", kFiles),
       "COORDINATES MUST LIE FROM -1E6 TO 1E6 METERS\n", 3},
      {"ends 1E-30 apart",
       "D\nRUN\n7\n1\n1\n12\n0,0,0\n0,0,1E-30\n12\n" + kEnd1 + "\n" + kEnd2 +
           "\n.001\nN\nN\n1\n6,1,0\n0\n" + kFiles + "Q\n",
       "ZERO LENGTH WIRE.\n", 3},
      {"source of 1E38 V", dipole("7", kEnd1, kEnd2, ".001", "6,1E38,45\n6,1,0", kFiles),
       "VOLTAGE MAGNITUDE MUST LIE FROM -1E9 TO 1E9 VOLTS\n", 3},
      {"power level 3E38 W in P",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0",
              "P\nV\nY\n3E38\n100\nN\n100\n0,10,19\n0,0,1\nY\nPAT\n"),
       "POWER LEVEL MUST BE AT MOST 1E30 WATTS\n"},
      {"power level 3E38 W in N",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0",
              "N\nE\n0,1,2\n0,0,1\n0,1,2\nY\n3E38\n100\nN\nY\nNF\n"),
       "POWER LEVEL MUST BE AT MOST 1E30 WATTS\n"},
      {"radial distance 1E-45",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0", "P\nV\nN\n1E-45\n100\n0,10,19\n0,0,1\nY\nPAT\n"),
       "RADIAL DISTANCE MUST BE 0 OR AT LEAST .001 METERS\n"},
      {"zenith step 1E38",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0", "P\nD\n0,1E38,5\n0,10,5\n0,0,1\nY\nPAT\n"),
       "ANGLES MUST LIE FROM -360 TO 360 DEGREES\n"},
      {"negative zenith count",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0", "P\nD\n0,10,-5\n0,10,5\n0,0,1\nY\nPAT\n"),
       "NUMBER OF ANGLES CANNOT BE NEGATIVE\n"},
      {"negative azimuth count",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0", "P\nD\n0,10,5\n0,10,-3\n0,0,1\nY\nPAT\n"),
       "NUMBER OF ANGLES CANNOT BE NEGATIVE\n"},
      {"near-field point 1E38",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0",
              "N\nE\n1E38,0,1\n1,0,1\n0,0,1\n0,0,1\nN\nY\nNF\n"),
       "COORDINATES MUST LIE FROM -1E6 TO 1E6 METERS\n"},
      {"near-field step to 1E38",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0",
              "N\nE\n0,1E38,3\n1,0,1\n0,0,1\n0,0,1\nN\nY\nNF\n"),
       "COORDINATES MUST LIE FROM -1E6 TO 1E6 METERS\n"},
      {"ground medium equal to air, V pattern to 180 degrees",
       horizontal_dipole("1\n1,0\n", "P\nV\nN\n0\n130,10,6\n0,0,1\nY\nPAT\n"), kFileName},
      {"ground medium equal to air, D pattern to 180 degrees",
       horizontal_dipole("1\n1,0\n", "P\nD\n0,10,19\n0,0,1\nY\nPAT\n"), kFileName},
      {"ground medium all but air", horizontal_dipole("1\n1,1E-30\n", kGroundPattern), kFileName,
       2},
      {"ground medium beyond single precision", horizontal_dipole("1\n1E38,1E38\n", kGroundPattern),
       kFileName, 2},
      {"conductivity that overflows over the frequency",
       horizontal_dipole("1\n13,3E38\n", kGroundPattern), kFileName, 2},
      {"media height 1E38",
       horizontal_dipole("2\n1\n13,.005\n0\n5,.001\n1E38\n1\n", kGroundPattern),
       "COORDINATES MUST LIE FROM -1E6 TO 1E6 METERS\n", 2},
      {"radial radius 1E38",
       horizontal_dipole("2\n2\n13,.005\n32767\n1E38\n.002\n3\n5,.001\n1\n", kGroundPattern),
       "RADIUS MUST LIE FROM 1E-30 TO 1E6 METERS\n", 2},
      {"source of 3E-20 V: input power too small to normalize to",
       dipole("7", kEnd1, kEnd2, ".001", "6,3E-20,0", "C\nY\nCUR\nP\nN\n"),
       "TOTAL POWER BELOW 1E-30 WATTS - NO PATTERN COMPUTED\n"},
      {"source of 1E-13 V scaled to 1E30 W",
       dipole("7", kEnd1, kEnd2, ".001", "6,1E-13,0",
              "P\nV\nY\n1E30\nN\n.001\n0,10,19\n0,0,1\nY\nPAT\n"
              "N\nE\n0,.001,3\n0,0,1\n0,0,1\nY\n1E30\nN\nY\nNF\n"),
       kFileName, 2},
      {"source of 1E9 V on a micrometre wire at 1E9 MHz",
       "D\nRUN\n1E9\n1\n1\n2\n0,0,0\n0,0,1E-6\n1E-30\nN\nN\n1\n1,1E9,1E38\n0\n"
       "N\nE\n0,.001,3\n0,0,1\n0,0,1\nY\n1E30\nN\nY\nNF\n"
       "N\nH\n0,.001,3\n0,0,1\n0,0,1\nY\n1E30\nN\nY\nNH\nQ\n",
       kFileName, 2},
      {"S-parameter load with a zero denominator",
       dipole("7", kEnd1, kEnd2, ".001", "6,1,0", "L\n1\nY\n6,0\n50,0\nC\nP\nN\n"),
       "LOAD NO. 1 IMPEDANCE NOT FINITE AT THIS FREQUENCY - NO CURRENTS COMPUTED\n", 0},
  };
}

// The name of every result file of a session and the heading postproc shows
// for its kind.
const char* view_heading(const std::string& result_text) {
  // The kind is taken from the last character of the file's first line. For example, a near-field
  // file whose first line ends in ",E" falls to the default heading.
  const auto kind = result_text.substr(0, result_text.find('\r'));
  // An empty first line maps to ' ' and so to the near-field heading.
  switch (kind.empty() ? ' ' : kind.back()) {
    case 'C':
      return "TOTAL POWER RADIATED";
    case 'D':
    case 'V':
      return "RADIATION PATTERN DATA";
    default:
      return "NEAR FIELD DATA FROM FILE";
  }
}

TEST(NoInfOrNan, HostileAnswersAreRefusedAndEveryFileStaysFinite) {
  for (const HostileCase& c : hostile_cases()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const auto run = run_program(VORELIX_ANALYZER, c.session, dir.path());
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(has_non_finite(run.output)) << run.output;
    int result_files = 0;
    // Every file in the directory except the input deck is scanned, including the report RUN.OUT.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "VORELIX.INP") continue;
      const std::string text = read_file(entry.path());
      EXPECT_FALSE(has_non_finite(text)) << name << ":\n" << text;
      // RUN.OUT is a report, not a result file, so postproc is not asked to load it.
      if (name == "RUN.OUT") continue;
      // A result file: postproc loads it and shows its first table.
      ++result_files;
      // Removes the four-character extension, such as ".OUT"; postproc takes the bare name on its
      // standard input.
      const std::string stem = name.substr(0, name.size() - 4);
      const auto view = run_program(VORELIX_POSTPROC, stem + "\n", dir.path());
      // The heading chosen from the file's first line must appear, which shows postproc recognised
      // the file's kind.
      EXPECT_NE(view.output.find(view_heading(text)), std::string::npos) << name << view.output;
      EXPECT_EQ(occurrences(view.output, "Result file"), 0u) << view.output;
      EXPECT_FALSE(has_non_finite(view.output)) << view.output;
    }
    // Catches a file that was expected but never written, as well as an extra one. The
    // zero-denominator load case expects none.
    EXPECT_EQ(result_files, c.result_files);
  }
}

}  // namespace
}  // namespace vorelix::test_support
