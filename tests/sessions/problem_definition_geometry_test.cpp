// Scripted sessions through the analyzer: wires from the keyboard and from
// the geometry deck, with the report sent to disk and checked line by line.
#include <gtest/gtest.h>

#include <algorithm>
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

// The answers that enter one wire and keep it.
std::string wire(const std::string& segments, const std::string& end1, const std::string& end2,
                 const std::string& radius = ".001") {
  // The answers for one wire: segment count, end one, end two, radius, then N to keep the wire
  // unchanged.
  return segments + "\n" + end1 + "\n" + end2 + "\n" + radius + "\nN\n";
}

// One source on pulse 1 and no load, then quit.
const std::string kSourceNoLoadQuit = "1\n1,1,0\n0\nQ\n";
// 7 MHz in free space.
const std::string kFreeSpace = "7\n1\n";
// 7 MHz over perfectly conducting ground: environment -1 and 0 media.
const std::string kPerfectGround = "7\n-1\n0\n";

// These lines open the antenna geometry table at wire 1; the columns give the pulse coordinates,
// the radius, the connections at each end and the pulse number.
const std::vector<std::string> kReportHead = {
    " ",
    "                  **** ANTENNA GEOMETRY ****",
    " ",
    "WIRE NO.  1  COORDINATES                                CONNECTION PULSE",
    "X             Y             Z             RADIUS        END1 END2  NO.",
};

// Ten 1 m segments along z give pulses at the nine inner nodes, z = 1 to 9; the first and last
// pulses show 0 on the side of the free end, and every other pulse shows 1 on both sides.
TEST(ProblemDefinitionGeometry, OneWireOfTenSegmentsInFreeSpaceHasNinePulses) {
  ScratchDir dir;
  // The answers are free space, one wire, N to keep the geometry, one source on pulse 1, no loads
  // and quit.
  const ReportedRun s = run_analyzer_to_disk(
      dir.path(), kFreeSpace + "1\n" + wire("10", "0,0,0", "0,0,10") + "N\n" + kSourceNoLoadQuit);
  EXPECT_EQ(s.run.exit_status, 0);
  // The input echo comes first: the wire count, end one with connection 0, and end two with the
  // radius, connection 0 and 10 segments.
  std::vector<std::string> expected = {
      " ",
      "NO. OF WIRES: 1 ",
      " ",
      "WIRE NO. 1 ",
      "            COORDINATES                                 END         NO. OF",
      "   X             Y             Z          RADIUS     CONNECTION     SEGMENTS",
      " 0             0             0                           0 ",
      " 0             0             10            .001          0             10 ",
  };
  expected.insert(expected.end(), kReportHead.begin(), kReportHead.end());
  expected.push_back(" 0             0             1             .001           0    1    1");
  for (int p = 2; p <= 8; ++p) {
    expected.push_back(" 0             0             " + std::to_string(p) +
                       "             .001           1    1    " + std::to_string(p));
  }
  expected.push_back(" 0             0             9             .001           1    0    9");
  expected.push_back(" ");
  expected.push_back("NO. OF SOURCES :  1 ");
  EXPECT_TRUE(in_order(s.report, expected));
  // The last pulse row appears only once, so the geometry table is printed only once.
  EXPECT_EQ(std::count(s.report.begin(), s.report.end(),
                       " 0             0             9             .001           1    0    9"),
            1);
}

// Over ground, end one gets connection -1 and adds a pulse at z 0 with end one -1, so the nine
// inner pulses become numbers 2 to 10.
TEST(ProblemDefinitionGeometry, TheSameWireOverGroundStartsWithAGroundPulse) {
  ScratchDir dir;
  const ReportedRun s =
      run_analyzer_to_disk(dir.path(), kPerfectGround + "1\n" + wire("10", "0,0,0", "0,0,10") +
                                           "N\n" + kSourceNoLoadQuit);
  std::vector<std::string> expected = {
      " 0             0             0                          -1 ",
      " 0             0             10            .001          0             10 ",
  };
  expected.insert(expected.end(), kReportHead.begin(), kReportHead.end());
  expected.push_back(" 0             0             0             .001          -1    1    1");
  expected.push_back(" 0             0             1             .001           1    1    2");
  expected.push_back(" 0             0             9             .001           1    0   10");
  EXPECT_TRUE(in_order(s.report, expected));
}

// Wire 2 starts at wire 1's top, so its end one shows connection 1, and the joint at (0,0,10)
// becomes pulse 10 joining wires 1 and 2; wire 2's inner nodes at x = 1 to 4 are pulses 11 to 14.
TEST(ProblemDefinitionGeometry, CornerWireJoinsEndTwoOfTheFirstWire) {
  ScratchDir dir;
  const ReportedRun s = run_analyzer_to_disk(
      dir.path(), kFreeSpace + "2\n" + wire("10", "0,0,0", "0,0,10") +
                      wire("5", "0,0,10", "5,0,10") + "N\n" + kSourceNoLoadQuit);
  EXPECT_TRUE(in_order(
      s.report, {"WIRE NO. 2 ", " 0             0             10                          1 ",
                 " 5             0             10            .001          0             5 ",
                 "                  **** ANTENNA GEOMETRY ****",
                 " 0             0             9             .001           1    0    9",
                 "WIRE NO.  2  COORDINATES                                CONNECTION PULSE",
                 "X             Y             Z             RADIUS        END1 END2  NO.",
                 " 0             0             10            .001           1    2   10",
                 " 1             0             10            .001           2    2   11",
                 " 4             0             10            .001           2    0   14"}));
}

// A single segment with two free ends has no inner node, so wire 2's table shows only a dash row
// with pulse 0.
TEST(ProblemDefinitionGeometry, OneSegmentWireWithFreeEndsShowsTheDashLine) {
  ScratchDir dir;
  const ReportedRun s =
      run_analyzer_to_disk(dir.path(), kFreeSpace + "2\n" + wire("10", "0,0,0", "0,0,10") +
                                           wire("1", "5,0,0", "5,0,1") + "N\n" + kSourceNoLoadQuit);
  EXPECT_TRUE(in_order(s.report,
                       {"WIRE NO.  2  COORDINATES                                CONNECTION PULSE",
                        "X             Y             Z             RADIUS        END1 END2  NO.",
                        "-             -             -                 -          -    -    0", " ",
                        "NO. OF SOURCES :  1 "}));
}

// Two segments per wire leave one pulse at z 1 on each wire, so 50 wires give pulses 1 to 50, the
// last one at x 50.
TEST(ProblemDefinitionGeometry, AcceptsFiftyWiresOfFiftyPulsesAndRefusesFiftyOneWires) {
  ScratchDir dir;
  std::string script = kFreeSpace + "51\n50\n";
  for (int w = 1; w <= 50; ++w) {
    const std::string x = std::to_string(w);
    script += wire("2", x + ",0,0", x + ",0,2");
  }
  const ReportedRun s = run_analyzer_to_disk(dir.path(), script + "N\n" + kSourceNoLoadQuit);
  EXPECT_NE(s.run.output.find(
                "NO. OF WIRES? 51\nNUMBER OF WIRES EXCEEDS DIMENSION...\nNO. OF WIRES? 50\n"),
            std::string::npos);
  EXPECT_TRUE(in_order(s.report,
                       {"NO. OF WIRES: 50 ",
                        "WIRE NO.  50  COORDINATES                               CONNECTION PULSE",
                        " 50            0             1             .001           0    0   50",
                        "NO. OF SOURCES :  1 "}));
}

// 41 segments give 40 pulses and 12 segments give 11, 51 in all, which is refused after the second
// wire; the count is asked again, and one wire of 3 segments puts pulse 2 at z 2/3, printed as
// .6666667.
TEST(ProblemDefinitionGeometry, PulseLimitAsksForTheWireCountAgain) {
  ScratchDir dir;
  const ReportedRun s = run_analyzer_to_disk(
      dir.path(), kFreeSpace + "2\n" + wire("41", "0,0,0", "0,0,1") + wire("12", "1,0,0", "1,0,1") +
                      "1\n" + wire("3", "0,0,0", "0,0,1") + "N\n" + kSourceNoLoadQuit);
  EXPECT_NE(s.run.output.find("CHANGE WIRE NO.  2  (Y/N) ? N\nPULSE NUMBER EXCEEDS DIMENSION\n"
                              "NO. OF WIRES? 1\n"),
            std::string::npos)
      << s.run.output;
  EXPECT_TRUE(in_order(
      s.report,
      {"NO. OF WIRES: 2 ", "NO. OF WIRES: 1 ", "                  **** ANTENNA GEOMETRY ****",
       " 0             0             .6666667      .001           1    0    2"}));
}

// -3 and 2.5 are both refused with the same message; 0 at the segment question goes back to the
// wire count, so the count 1 is echoed twice.
TEST(ProblemDefinitionGeometry, RefusesNegativeOrFractionalSegmentCountsAndRestartsOnZero) {
  ScratchDir dir;
  const ReportedRun s =
      run_analyzer_to_disk(dir.path(), kFreeSpace + "1\n-3\n2.5\n0\n1\n" +
                                           wire("4", "0,0,0", "0,0,4") + "N\n" + kSourceNoLoadQuit);
  const std::string& out = s.run.output;
  EXPECT_EQ(
      occurrences(out, "NUMBER OF SEGMENTS MUST BE A POSITIVE WHOLE NUMBER (0 TO START AGAIN)"),
      2u);
  // The answer 0 starts the dialogue again from the wire count.
  EXPECT_NE(out.find("   NO. OF SEGMENTS? 0\n\nNO. OF WIRES? 1\n"), std::string::npos) << out;
  EXPECT_TRUE(in_order(
      s.report, {"NO. OF WIRES: 1 ", "NO. OF WIRES: 1 ", "WIRE NO. 1 ",
                 " 0             0             4             .001          0             4 "}));
}

// Equal ends give a zero-length wire, which restarts wire 1 at the segment count; over ground, an
// end one with z -1 is refused.
TEST(ProblemDefinitionGeometry, ZeroLengthWireAndNegativeZOverGroundAreAskedAgain) {
  ScratchDir dir;
  const ReportedRun s = run_analyzer_to_disk(
      dir.path(), kPerfectGround +
                      "1\n10\n0,0,1\n0,0,1\n10\n0,0,-1\n0,0,0\n0,0,10\n-1\n0\n.001\nN\nN\n" +
                      kSourceNoLoadQuit);
  const std::string& out = s.run.output;
  EXPECT_NE(out.find("   END TWO COORDINATES (X,Y,Z)? 0,0,1\nZERO LENGTH WIRE.\nWIRE NO. 1 \n"
                     "   NO. OF SEGMENTS? 10\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("   END ONE COORDINATES (X,Y,Z)? 0,0,-1\nZ CANNOT BE NEGATIVE\n"
                     "   END ONE COORDINATES (X,Y,Z)? 0,0,0\n"),
            std::string::npos);
  // A radius of 0 or less repeats the question without a message.
  EXPECT_NE(out.find("                        RADIUS? -1\n                        RADIUS? 0\n"
                     "                        RADIUS? .001\n"),
            std::string::npos);
}

// A one-segment wire has no pulse, so the geometry is entered again, and the table heading is
// printed for both attempts.
TEST(ProblemDefinitionGeometry, AntennaWithoutPulsesIsEnteredAgain) {
  ScratchDir dir;
  const ReportedRun s =
      run_analyzer_to_disk(dir.path(), kFreeSpace + "1\n" + wire("1", "0,0,0", "0,0,1") + "1\n" +
                                           wire("2", "0,0,0", "0,0,1") + "N\n" + kSourceNoLoadQuit);
  EXPECT_NE(
      s.run.output.find("\nNUMBER OF PULSES IS ZERO....RE-ENTER GEOMETRY\n\nNO. OF WIRES? 1\n"),
      std::string::npos)
      << s.run.output;
  EXPECT_EQ(
      std::count(s.report.begin(), s.report.end(), "                  **** ANTENNA GEOMETRY ****"),
      2);
}

// Y at the change question re-enters wire 1; the second table shows 6 segments and radius .002,
// and the last pulse is at z 5.
TEST(ProblemDefinitionGeometry, ChangingAWirePrintsASecondCoordinatesTable) {
  ScratchDir dir;
  const ReportedRun s = run_analyzer_to_disk(
      dir.path(), kFreeSpace + "1\n4\n0,0,0\n0,0,4\n.001\nY\n6\n0,0,0\n0,0,6\n.002\nN\nN\n" +
                      kSourceNoLoadQuit);
  EXPECT_NE(s.run.output.find("CHANGE WIRE NO.  1  (Y/N) ? Y\n\nWIRE NO. 1 \n"), std::string::npos);
  EXPECT_TRUE(in_order(s.report,
                       {" 0             0             4             .001          0             4 ",
                        " 0             0             6             .002          0             6 ",
                        " 0             0             5             .002           1    0    5"}));
}

// Y at the change geometry question starts again from the wire count; after the sources and no
// loads, menu G is followed by environment 1 and 0 wires, then Q.
TEST(ProblemDefinitionGeometry, ChangeGeometryYesStartsAgainAndMenuGWithZeroWiresReturns) {
  ScratchDir dir;
  const ReportedRun s = run_analyzer_to_disk(
      dir.path(), kFreeSpace + "1\n" + wire("4", "0,0,0", "0,0,4") + "Y\n1\n" +
                      wire("6", "0,0,0", "0,0,6") + "N\n1\n1,1,0\n0\nG\n1\n0\nQ\n");
  EXPECT_EQ(s.run.exit_status, 0);
  EXPECT_NE(s.run.output.find("    CHANGE GEOMETRY (Y/N) ? Y\n\nNO. OF WIRES? 1\n"),
            std::string::npos);
  // G runs the environment dialogue, then the wire count 0 ends it at once.
  EXPECT_NE(
      s.run.output.find("COMMAND ? G\nENVIRONMENT (+1 FOR FREE SPACE, -1 FOR GROUND PLANE)? 1\n\n"
                        "NO. OF WIRES? 0\n"),
      std::string::npos)
      << s.run.output;
}

// ---- The geometry deck ----

const DeckWire kDeckVertical{10, 0, 0, 0, 0, 0, 10, 0.001f};
// These deck wires match the keyboard corner wires: 10 segments from the origin to (0,0,10), then
// 5 segments from (0,0,10) to (5,0,10).
const DeckWire kDeckTop{5, 0, 0, 10, 5, 0, 10, 0.001f};

// The other deck tests build their files with deck_bytes, so these checks tie its output size and
// selected bytes to fixed values.
TEST(ProblemDefinitionDeck, RecordsHoldTheDocumentedBytes) {
  const std::string bytes = deck_bytes(2, {kDeckVertical});
  // A header of 2 with a single wire record comes to 60 bytes.
  ASSERT_EQ(bytes.size(), 60u);
  EXPECT_EQ(bytes.substr(30, 2), std::string("\x0A\x00", 2));
  EXPECT_EQ(bytes.substr(52, 4), std::string("\x00\x00\x20\x84", 4));  // 10.0
  EXPECT_EQ(bytes.substr(56, 4), std::string("\x6F\x12\x03\x77", 4));  // 0.001
}

// The deck holds the same two wires as the keyboard session, so the two disk reports must match
// line for line.
TEST(ProblemDefinitionDeck, TwoWireDeckGivesTheSameReportAsTheKeyboard) {
  ScratchDir keyboard_dir;
  const ReportedRun keyboard = run_analyzer_to_disk(
      keyboard_dir.path(), kFreeSpace + "2\n" + wire("10", "0,0,0", "0,0,10") +
                               wire("5", "0,0,10", "5,0,10") + "N\n" + kSourceNoLoadQuit);
  ScratchDir deck_dir;
  // The header of 2 with two records is written as VORELIX.INP, where the analyzer reads its deck.
  test_support::write_file(deck_dir / "VORELIX.INP", deck_bytes(2, {kDeckVertical, kDeckTop}));
  // With a disk report the deck geometry is not offered for change.
  const ReportedRun deck = run_analyzer_to_disk(deck_dir.path(), kFreeSpace + kSourceNoLoadQuit);
  EXPECT_EQ(deck.run.exit_status, 0);
  EXPECT_EQ(deck.run.output.find("NO. OF WIRES?"), std::string::npos);
  EXPECT_EQ(deck.run.output.find("CHANGE GEOMETRY (Y/N)"), std::string::npos);
  // Requiring more than 30 lines keeps two short or empty reports from passing as a match.
  ASSERT_GT(keyboard.report.size(), 30u);
  EXPECT_EQ(deck.report, keyboard.report);
}

// On the console the deck wires are echoed and the change question is asked; N keeps them.
TEST(ProblemDefinitionDeck, ConsoleReportShowsTheWiresAndOffersAChange) {
  ScratchDir dir;
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(2, {kDeckVertical, kDeckTop}));
  const auto run = test_support::run_program(
      VORELIX_ANALYZER, "C\n" + kFreeSpace + "N\n" + kSourceNoLoadQuit, dir.path());
  EXPECT_NE(run.output.find("\n \nWIRE NO. 2 \n            COORDINATES"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("    CHANGE GEOMETRY (Y/N) ? N\n"), std::string::npos);
}

// Both deck wires start below z 0. The warning is printed once, X is refused and the question
// asked again, and C lifts both ends to z 0; wire 2's start then shows connection -2, and its
// ground pulse is number 5, after wire 1's four pulses.
TEST(ProblemDefinitionDeck, NegativeZOverGroundAsksOnceAndConvertsToZero) {
  ScratchDir dir;
  const DeckWire low{4, 0, 0, -1, 0, 0, 4, 0.001f};
  const DeckWire also_low{2, 3, 0, -2, 3, 0, 2, 0.001f};
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(2, {low, also_low}));
  const ReportedRun s =
      run_analyzer_to_disk(dir.path(), kPerfectGround + "X\nC\n" + kSourceNoLoadQuit);
  EXPECT_EQ(occurrences(s.run.output, "NEGATIVE Z VALUE ENCOUNTERED FOR GROUND PLANE.\n"), 1u);
  EXPECT_EQ(occurrences(s.run.output, "ABORT OR CONVERT NEGATIVE Z VALUE TO ZERO (A/C)? ? "), 2u);
  // Both wires now start on the ground plane.
  EXPECT_TRUE(in_order(s.report,
                       {" 0             0             0                          -1 ",
                        " 3             0             0                          -2 ",
                        " 3             0             0             .001          -2    2    5"}));
}

// A quits before any wire is echoed or any source is asked, yet the environment dialogue has
// already reached the report.
TEST(ProblemDefinitionDeck, AnswerAEndsTheProgramThroughTheQuitPath) {
  ScratchDir dir;
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(1, {{4, 0, 0, -1, 0, 0, 4, 0.001f}}));
  const ReportedRun s = run_analyzer_to_disk(dir.path(), kPerfectGround + "A\n");
  EXPECT_EQ(s.run.exit_status, 0);
  EXPECT_EQ(s.run.output.find("NO. OF SOURCES"), std::string::npos);
  EXPECT_EQ(std::find(s.report.begin(), s.report.end(), "WIRE NO. 1 "), s.report.end());
  EXPECT_TRUE(in_order(s.report, {" NUMBER OF MEDIA (0 FOR PERFECTLY CONDUCTING GROUND):  0 "}));
}

// In free space no negative-z question is asked, and end one keeps z -1.
TEST(ProblemDefinitionDeck, NegativeZInFreeSpaceIsTakenAsItIs) {
  ScratchDir dir;
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(1, {{4, 0, 0, -1, 0, 0, 3, 0.001f}}));
  const ReportedRun s = run_analyzer_to_disk(dir.path(), kFreeSpace + kSourceNoLoadQuit);
  EXPECT_EQ(s.run.output.find("NEGATIVE Z"), std::string::npos);
  EXPECT_TRUE(in_order(s.report, {" 0             0            -1                           0 "}));
}

// The header promises two wires but holds one record; the second is read as a zero-length wire,
// the program ends naming it, and the report stops at its heading.
TEST(ProblemDefinitionDeck, MissingRecordIsAZeroLengthWireThatEndsTheProgram) {
  ScratchDir dir;
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(2, {kDeckVertical}));
  const ReportedRun s = run_analyzer_to_disk(dir.path(), kFreeSpace);
  EXPECT_EQ(s.run.exit_status, 0);
  EXPECT_NE(s.run.output.find("WIRE LENGTH IS ZERO.\nWIRE NO. 2 OF THE GEOMETRY DECK\n"),
            std::string::npos)
      << s.run.output;
  EXPECT_TRUE(in_order(s.report, {"WIRE NO. 1 ", " ", "WIRE NO. 2 "}));
  EXPECT_EQ(s.report.back(), "WIRE NO. 2 ");
}

// A vertical wire wholly below the ground plane has both ends lifted to z = 0
// by answer C: it shrinks to a point, and the console names the deck wire.
TEST(ProblemDefinitionDeck, VerticalWireWhollyBelowGroundEndsTheProgramNamingTheWire) {
  // Wire 3 runs from z -5 to z -1 at x 2, so answer C puts both of its ends at (2,0,0).
  ScratchDir dir;
  const DeckWire buried{4, 2, 0, -5, 2, 0, -1, 0.001f};
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(3, {kDeckVertical, kDeckTop, buried}));
  const ReportedRun s = run_analyzer_to_disk(dir.path(), kPerfectGround + "C\n");
  EXPECT_EQ(s.run.exit_status, 0);
  EXPECT_NE(s.run.output.find("WIRE LENGTH IS ZERO.\nWIRE NO. 3 OF THE GEOMETRY DECK\n"),
            std::string::npos)
      << s.run.output;
  EXPECT_EQ(s.report.back(), "WIRE NO. 3 ");
}

// A header of 51 is over the 50-wire limit, so the keyboard dialogue takes over.
TEST(ProblemDefinitionDeck, HeaderAboveFiftyWiresIsRefusedAndTheKeyboardIsAsked) {
  ScratchDir dir;
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(51, {kDeckVertical}));
  const ReportedRun s = run_analyzer_to_disk(
      dir.path(), kFreeSpace + "1\n" + wire("4", "0,0,0", "0,0,4") + "N\n" + kSourceNoLoadQuit);
  EXPECT_NE(
      s.run.output.find("GEOMETRY DECK HOLDS 51 WIRES, MORE THAN 50...ENTER THE GEOMETRY AT THE "
                        "KEYBOARD\n"),
      std::string::npos)
      << s.run.output;
  EXPECT_TRUE(in_order(
      s.report, {" 0             0             4             .001          0             4 "}));
}

// A negative header count sends the session to the keyboard without any deck message.
TEST(ProblemDefinitionDeck, NegativeHeaderCountMeansNoDeck) {
  ScratchDir dir;
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(-2, {kDeckVertical}));
  const ReportedRun s = run_analyzer_to_disk(
      dir.path(), kFreeSpace + "1\n" + wire("4", "0,0,0", "0,0,4") + "N\n" + kSourceNoLoadQuit);
  EXPECT_NE(s.run.output.find("NO. OF WIRES? 1\n"), std::string::npos);
  EXPECT_EQ(s.run.output.find("GEOMETRY DECK"), std::string::npos);
}

// With 0 wires and Q, the analyzer leaves an empty VORELIX.INP in the directory.
TEST(ProblemDefinitionDeck, AbsentDeckIsCreatedEmpty) {
  ScratchDir dir;
  const ReportedRun s = run_analyzer_to_disk(dir.path(), kFreeSpace + "0\nQ\n");
  EXPECT_EQ(s.run.exit_status, 0);
  ASSERT_TRUE(std::filesystem::exists(dir / "VORELIX.INP"));
  EXPECT_EQ(std::filesystem::file_size(dir / "VORELIX.INP"), 0u);
}

// A deck the analyzer cannot use gives way to the keyboard, which then asks
// the change question as usual.
TEST(ProblemDefinitionDeck, UnusableDeckHandsTheGeometryToTheKeyboard) {
  struct Case {
    const char* name;
    std::string deck;
    const char* reason;
  };
  // One segment gives no pulse, while 41 and 12 segments give 40 + 11 = 51 pulses, one over the
  // limit.
  const Case cases[] = {
      {"no pulses", deck_bytes(1, {{1, 0, 0, 0, 0, 0, 1, 0.001f}}),
       "NUMBER OF PULSES IS ZERO....RE-ENTER GEOMETRY\n\n"},
      {"beyond the pulse limit",
       deck_bytes(2, {{41, 0, 0, 0, 0, 0, 1, 0.001f}, {12, 1, 0, 0, 1, 0, 1, 0.001f}}),
       "PULSE NUMBER EXCEEDS DIMENSION\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    test_support::write_file(dir / "VORELIX.INP", c.deck);
    const ReportedRun s = run_analyzer_to_disk(
        dir.path(), kFreeSpace + "1\n" + wire("4", "0,0,0", "0,0,4") + "N\n" + kSourceNoLoadQuit);
    // The reason, the hand-over message and the keyboard wire count question follow each other
    // directly.
    EXPECT_NE(s.run.output.find(std::string(c.reason) +
                                "GEOMETRY DECK NOT USED...ENTER THE GEOMETRY AT THE KEYBOARD\n"
                                "NO. OF WIRES? 1\n"),
              std::string::npos)
        << s.run.output;
    EXPECT_NE(s.run.output.find("    CHANGE GEOMETRY (Y/N) ? N\n"), std::string::npos);
  }
}

// A record with 0 segments is reported and the program ends normally after only the frequency and
// environment answers.
TEST(ProblemDefinitionDeck, DeckWireWithoutSegmentsEndsTheProgram) {
  ScratchDir dir;
  test_support::write_file(dir / "VORELIX.INP", deck_bytes(1, {{0, 0, 0, 0, 0, 0, 1, 0.001f}}));
  const ReportedRun s = run_analyzer_to_disk(dir.path(), kFreeSpace);
  EXPECT_EQ(s.run.exit_status, 0);
  EXPECT_NE(s.run.output.find("NUMBER OF SEGMENTS BELOW 1 IN GEOMETRY DECK.\n"), std::string::npos);
}

}  // namespace
}  // namespace vorelix::test_support
