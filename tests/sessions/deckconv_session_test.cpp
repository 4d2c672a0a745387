// Scripted sessions of the real deckconv program in a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// The record of the wire (0,0,0)-(0,0,10), 10 segments, radius 0.001, with
// the 4-byte reals of 10.0 (00 00 20 84) and 0.001 (6F 12 03 77).
std::string vertical_wire_record(char count) {
  // Builds one 30-byte record: the first byte is `count`, bytes 22–25 and 26–29 take the two reals
  // above, and every other byte stays zero.
  std::string r(30, '\0');
  r[0] = count;
  const unsigned char ten[4] = {0x00, 0x00, 0x20, 0x84};
  const unsigned char milli[4] = {0x6F, 0x12, 0x03, 0x77};
  for (int k = 0; k < 4; ++k) {
    r[22 + k] = static_cast<char>(ten[k]);
    r[26 + k] = static_cast<char>(milli[k]);
  }
  return r;
}

// Lines end in CR LF; GW is the only card that carries geometry, so the others are listed as not
// converted.
const std::string kDipoleDeck =
    "CM half-wave dipole\r\n"
    "CE\r\n"
    "GW,1,10,0,0,0,0,0,10,0.001\r\n"
    "GE 0\r\n"
    "EX 0 1 5 0 1.0 0.0\r\n"
    "FR 0 1 0 0 15.0 0\r\n"
    "EN\r\n";

TEST(DeckconvSession, ConvertsADeckAfterAMistypedName) {
  ScratchDir dir;
  write_file(dir / "DIPOLE.NEC", kDipoleDeck);
  // The first answer already has the extension, so the program looks for DIPOLE.NEC.NEC, reports
  // it missing and asks again; the second answer finds the deck.
  const RunResult run = run_program(VORELIX_DECKCONV, "DIPOLE.NEC\nDIPOLE\n", dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(
      split_lines(run.output),
      (std::vector<std::string>{"NEC Dataset Name (.NEC)? DIPOLE.NEC",
                                "DIPOLE.NEC.NEC file not found. <Ctrl-Break> to exit.", "",
                                "NEC Dataset Name (.NEC)? DIPOLE", "GW,1,10,0,0,0,0,0,10,0.001",
                                "Cards without geometry not converted: GE EX FR EN (enter "
                                "sources, loads and ground in analyzer)"}));
  // The expected deck is two 30-byte records that differ only in their first byte: 1 in the first,
  // 10 in the second.
  EXPECT_EQ(read_file(dir / "VORELIX.INP"), vertical_wire_record(1) + vertical_wire_record(10));
}

TEST(DeckconvSession, ARefusedCardLeavesNoDeckAndEndsOnOneKeyFromThePipe) {
  ScratchDir dir;
  // An earlier deck is put in place so the test shows that a refused card removes it rather than
  // leaving it.
  write_file(dir / "VORELIX.INP", vertical_wire_record(1) + vertical_wire_record(10));
  write_file(dir / "BLANKS.NEC", "CM the radius is missing\nGW 1 10 0 0 0 0 0 10\nEN\n");
  // The trailing "q" has no line end: it answers the any-key prompt as one key, and the run ends
  // with status 1.
  const RunResult run = run_program(VORELIX_DECKCONV, "BLANKS\nq", dir.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(split_lines(run.output),
            (std::vector<std::string>{"NEC Dataset Name (.NEC)? BLANKS", "GW 1 10 0 0 0 0 0 10",
                                      "Not enough fields in this GW card.", "",
                                      "Any key for Initial Options"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "VORELIX.INP"));
}

TEST(DeckconvSession, EndOfInputAtTheNameQuestionEndsTheProgram) {
  ScratchDir dir;
  // The only answer names a missing deck, so the repeated question meets end of input: status 2,
  // and no deck is created.
  const RunResult run = run_program(VORELIX_DECKCONV, "NONE\n", dir.path());
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(split_lines(run.output),
            (std::vector<std::string>{"NEC Dataset Name (.NEC)? NONE",
                                      "NONE.NEC file not found. <Ctrl-Break> to exit.", "",
                                      "NEC Dataset Name (.NEC)? "}));
  EXPECT_FALSE(std::filesystem::exists(dir / "VORELIX.INP"));
}

}  // namespace
}  // namespace vorelix::test_support
