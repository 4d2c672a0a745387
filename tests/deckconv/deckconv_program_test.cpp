/*
 * Runs the deck converter end to end through run_deckconv, with scripted console input, a scratch
 * directory holding the .NEC file, and the console output split into lines. Each case checks three
 * things: the returned status, the console lines (the prompt with its echoed answer, the echoed GW
 * cards, then any summary or refusal), and the exact bytes of VORELIX.INP. The expected bytes are
 * built here from hex strings, not from the converter's encoder. A refused card must leave no deck
 * behind, even one that existed before. An unknown name returns to the prompt until the input
 * ends, and an older, longer deck keeps its tail.
 */
#include "deckconv/deckconv_program.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::deckconv {
using namespace common;
using namespace test_support;
namespace {

// 4-byte reals, in file order, from the worked examples of the deck format
// (10.0 and 0.001) and from the format's definition (5.0 = 0.625 * 2^3,
// 25.0 = 0.78125 * 2^5): independent of the converter's own encoder.
const std::string kZero = "00000000";
const std::string kTen = "00002084";
const std::string kFive = "00002083";
const std::string kTwentyFive = "00004885";
const std::string kMilli = "6F120377";

// Bytes from hex digits; blanks are for reading only.
std::string bytes(const std::string& hex) {
  std::string out;
  std::string digits;
  for (char c : hex) {
    if (c != ' ') digits += c;
  }
  // Pairs are taken only while two digits remain, so a trailing odd digit is silently dropped;
  // each pair is parsed in base 16 and narrowed to one byte.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  return out;
}

// One record: the 16-bit count as 4 hex digits in file order, then 7 reals.
std::string record(const std::string& count, const std::vector<std::string>& reals) {
  // Four hex digits give the 2-byte count and each real gives 4 bytes, so every record is 2 + 7 *
  // 4 = 30 bytes; the deck-size checks below rely on this.
  std::string hex = count;
  for (const std::string& r : reals) hex += r;
  return bytes(hex);
}

// The record of the vertical wire (0,0,0)-(0,0,10), radius 0.001.
std::string vertical_wire(const std::string& count) {
  return record(count, {kZero, kZero, kZero, kZero, kZero, kTen, kMilli});
}

struct ConsoleRun {
  int status = -1;
  std::vector<std::string> lines;
};

// ConsoleMode's default is scripted, so each typed answer is echoed on its prompt's line (for
// example "NEC Dataset Name (.NEC)? DIPOLE"), and input that runs out ends the run instead of
// blocking.
ConsoleRun convert(const ScratchDir& dir, const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  ConsoleMode mode;  // scripted: answers echoed, no terminal
  ConsoleRun run;
  run.status = run_deckconv(in, out, mode, dir.path());
  run.lines = split_lines(out.str());
  return run;
}

// The deck always has this fixed name in the scratch directory, whatever name is typed at the
// prompt.
std::filesystem::path deck_path(const ScratchDir& dir) { return dir / "VORELIX.INP"; }

// The line after a conversion that skipped cards: the kinds between these.
const std::string kSkipped = "Cards without geometry not converted:";
const std::string kEnterInAnalyzer = " (enter sources, loads and ground in analyzer)";

// One successful conversion: the .NEC text to write, the console lines expected after the prompt,
// and the whole deck file expected afterwards.
struct DeckCase {
  const char* name;
  std::string nec;
  std::vector<std::string> echoed;  // console lines after the prompt line
  std::string deck;                 // expected VORELIX.INP
};

TEST(DeckConversion, WritesOneRecordPerGwCardAndTheHeaderLast) {
  const std::string card = "GW,1,10,0,0,0,0,0,10,0.001";
  // The wire (0,0,10)-(5,0,10) of the second card; in the two-wire cases the record at the front
  // repeats these same coordinates behind its own count prefix.
  const std::string second_wire = record("0500", {kZero, kZero, kTen, kFive, kZero, kTen, kMilli});
  const std::string wire25 =
      record("1900", {kZero, kZero, kZero, kZero, kZero, kTwentyFive, kMilli});
  // Each expected deck is one header record first, then one record per GW card in card order. With
  // a single wire, the header and that wire's record share their reals and differ only in the
  // 2-byte prefix.
  const DeckCase cases[] = {
      {"comma after GW", card + "\n", {card}, vertical_wire("0100") + vertical_wire("0A00")},
      {"blank after GW",
       "GW 1,10,0,0,0,0,0,10,0.001\n",
       {"GW 1,10,0,0,0,0,0,10,0.001"},
       vertical_wire("0100") + vertical_wire("0A00")},
      {"text after the radius",
       "GW,1,10,0,0,0,0,0,10,0.001,7,junk\n",
       {"GW,1,10,0,0,0,0,0,10,0.001,7,junk"},
       vertical_wire("0100") + vertical_wire("0A00")},
      {"exponents with E and D, CR LF line ends",
       "GW,1,1E1,0,0,0,0,0,1.0d+1,1D-3\r\n",
       {"GW,1,1E1,0,0,0,0,0,1.0d+1,1D-3"},
       vertical_wire("0100") + vertical_wire("0A00")},
      {"segments rounded to the nearest whole number",
       "GW,1,9.5,0,0,0,0,0,10,0.001\n",
       {"GW,1,9.5,0,0,0,0,0,10,0.001"},
       vertical_wire("0100") + vertical_wire("0A00")},
      {"other cards skipped without echo and named at the end",
       "CM a dipole\nCE\n" + card + "\nGE 0\nEX 0 1 5 0 1 0\nEN\n",
       {card, kSkipped + " GE EX EN" + kEnterInAnalyzer},
       vertical_wire("0100") + vertical_wire("0A00")},
      {"a lower-case card read as the peer reads it",
       card + "\ngw 2,5,0,0,10,5,0,10,0.001\n",
       {card, "gw 2,5,0,0,10,5,0,10,0.001"},
       record("0200", {kZero, kZero, kTen, kFive, kZero, kTen, kMilli}) + vertical_wire("0A00") +
           second_wire},
      {"blank-separated fields",
       "GW 1 10 0 0 0 0 0 10 0.001\n",
       {"GW 1 10 0 0 0 0 0 10 0.001"},
       vertical_wire("0100") + vertical_wire("0A00")},
      {"two wires; the header repeats the last one",
       card + "\nGW 2,5,0,0,10,5,0,10,0.001\n",
       {card, "GW 2,5,0,0,10,5,0,10,0.001"},
       record("0200", {kZero, kZero, kTen, kFive, kZero, kTen, kMilli}) + vertical_wire("0A00") +
           second_wire},
      {"no GW card",
       "CM nothing\nGE\nEN\n",
       {kSkipped + " GE EN" + kEnterInAnalyzer},
       std::string(30, '\0')},
      {"empty deck", "", {}, std::string(30, '\0')},
      {"last line without a line end", card, {card}, vertical_wire("0100") + vertical_wire("0A00")},
      {"three wires of 25 segments reach the limit of 75",
       "GW,1,25,0,0,0,0,0,25,0.001\nGW,2,25,0,0,0,0,0,25,0.001\nGW,3,25,0,0,0,0,0,25,0.001\n",
       {"GW,1,25,0,0,0,0,0,25,0.001", "GW,2,25,0,0,0,0,0,25,0.001", "GW,3,25,0,0,0,0,0,25,0.001"},
       record("0300", {kZero, kZero, kZero, kZero, kZero, kTwentyFive, kMilli}) + wire25 + wire25 +
           wire25},
  };
  // Every case gets a fresh directory, so no deck from an earlier case can be read back by
  // mistake.
  for (const DeckCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file(dir / "DIPOLE.NEC", c.nec);
    const ConsoleRun run = convert(dir, "DIPOLE\n");
    EXPECT_EQ(run.status, kDeckWritten);
    // Cards other than GW are never echoed; they show up only in the one summary line that follows
    // the echoed cards.
    std::vector<std::string> expected = {"NEC Dataset Name (.NEC)? DIPOLE"};
    expected.insert(expected.end(), c.echoed.begin(), c.echoed.end());
    EXPECT_EQ(run.lines, expected);
    // An empty deck or one without GW cards still produces the 30-byte header, filled with zero
    // bytes.
    EXPECT_EQ(read_file(deck_path(dir)), c.deck);
  }
}

// Fifty one-segment wires stay within both limits: 50 wires under the wire limit and 50 segments
// under the 75-segment limit.
TEST(DeckConversion, FiftyWiresAreAccepted) {
  ScratchDir dir;
  std::string nec;
  for (int w = 1; w <= 50; ++w) nec += "GW," + std::to_string(w) + ",1,0,0,0,0,0,10,0.001\n";
  write_file(dir / "MANY.NEC", nec);
  EXPECT_EQ(convert(dir, "MANY\n").status, kDeckWritten);
  const std::string deck = read_file(deck_path(dir));
  // 50 wire records plus the header make 51 records of 30 bytes, which is 1530 bytes.
  ASSERT_EQ(deck.size(), 51u * 30u);
  EXPECT_EQ(deck.substr(0, 2), bytes("3200"));  // 50 wires
  // The last record, at byte offset 1500, belongs to the fiftieth wire. Its bytes equal the header
  // of a one-wire deck of the same vertical wire.
  EXPECT_EQ(deck.substr(50 * 30, 30), vertical_wire("0100"));
}

// One refused deck: the .NEC text and the message expected three lines from the end of the console
// output.
struct RefusalCase {
  const char* name;
  std::string nec;
  std::string message;
};

TEST(DeckConversion, ARefusedCardDeletesTheDeckAndWaitsForAKey) {
  std::string fifty_one;
  for (int w = 1; w <= 51; ++w) fifty_one += "GW," + std::to_string(w) + ",1,0,0,0,0,0,10,0.001\n";
  const std::string three_25 =
      "GW,1,25,0,0,0,0,0,25,0.001\nGW,2,25,0,0,0,0,0,25,0.001\nGW,3,25,0,0,0,0,0,25,0.001\n";
  const RefusalCase cases[] = {
      {"too few fields", "GW,1,10,0,0,0,0,0,10\n", "Not enough fields in this GW card."},
      {"radius 0", "GW,1,10,0,0,0,0,0,10,0\n", "Wire radius must be positive number."},
      {"missing radius", "GW,1,10,0,0,0,0,0,10,\n", "Wire radius must be positive number."},
      {"negative radius", "GW,1,10,0,0,0,0,0,10,-0.001\n", "Wire radius must be positive number."},
      {"radius too small to store", "GW,1,10,0,0,0,0,0,10,1E-40\n",
       "Wire radius must be positive number."},
      {"a fourth wire beyond 75 segments", three_25 + "GW,4,1,0,0,0,0,0,1,0.001\n",
       "Segment limit exceeded ( 75 )"},
      {"one wire beyond 75 segments", "GW,1,76,0,0,0,0,0,10,0.001\n",
       "Segment limit exceeded ( 75 )"},
      {"a segment count beyond 16 bits", "GW,1,40000,0,0,0,0,0,10,0.001\n",
       "Segment limit exceeded ( 75 )"},
      {"segment count 0", "GW,1,0,0,0,0,0,0,10,0.001\n",
       "Number of segments must be positive number."},
      {"segment count rounding to 0", "GW,1,0.4,0,0,0,0,0,10,0.001\n",
       "Number of segments must be positive number."},
      {"negative segment count", "GW,1,-3,0,0,0,0,0,10,0.001\n",
       "Number of segments must be positive number."},
      {"a 51st wire", fifty_one, "Wire limit exceeded ( 50 )"},
      {"a coordinate beyond single precision", "GW,1,10,0,0,0,0,0,1E39,0.001\n",
       "Number too large in this GW card."},
      // The deck's 4-byte real ends at about 1.7E+38, below the largest single.
      {"a coordinate beyond the deck's 4-byte real", "GW,1,10,0,0,0,0,-2E38,10,0.001\n",
       "Number too large in this GW card."},
      {"a radius beyond the deck's 4-byte real", "GW,1,10,0,0,0,0,0,10,3E38\n",
       "Number too large in this GW card."},
      // The segment count is judged as soon as it is read, before the fields
      // after it are looked for.
      {"too many segments on a card that also lacks fields", "GW,1,80,0,0\n",
       "Segment limit exceeded ( 75 )"},
      {"segment count 0 on a card that also lacks fields", "GW,1,0,0\n",
       "Number of segments must be positive number."},
      {"a fourth wire beyond 75 segments without a radius", three_25 + "GW,4,1,0,0,0,0,0,1\n",
       "Segment limit exceeded ( 75 )"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file(dir / "BAD.NEC", c.nec);
    // The rest of the input is the key press; what follows it is never read.
    const ConsoleRun run = convert(dir, "BAD\nxNOT READ\n");
    EXPECT_EQ(run.status, kNoDeckWritten);
    // Four lines are the least needed to index the echoed card at n - 4 below.
    ASSERT_GE(run.lines.size(), 4u);
    const std::size_t n = run.lines.size();
    // The refusal always ends the output the same way: the message, a blank line, and the key
    // prompt.
    const std::vector<std::string> tail(run.lines.end() - 3, run.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{c.message, "", "Any key for Initial Options"}));
    // Every GW card up to the refused one is echoed, nothing after it.
    const std::vector<std::string> cards = split_lines(c.nec);
    // The refused card is echoed before it is judged, so it sits just above the message.
    EXPECT_EQ(run.lines[n - 4], cards.back());
    // Every input line here is a GW card, so each one up to the refused card is echoed. For the
    // fourth-wire case that gives 1 prompt + 4 cards + 3 closing lines = 8.
    EXPECT_EQ(n, 1 + cards.size() + 3);
    // No deck is left behind even when earlier cards in the same file were good.
    EXPECT_FALSE(std::filesystem::exists(deck_path(dir)));
  }
}

TEST(DeckConversion, ARefusedCardAfterGoodOnesEchoesThemAndDeletesAnOldDeck) {
  ScratchDir dir;
  // A 300-byte deck from an earlier run must be removed by the refusal, not left in place.
  write_file(deck_path(dir), std::string(300, '\x55'));
  write_file(dir / "BAD.NEC",
             "CM\nGW,1,10,0,0,0,0,0,10,0.001\nGE\nGW,2,10,0,0,0,0,0,10\nGW,3,1,0,0,0,0,0,1,.1\n");
  const ConsoleRun run = convert(dir, "BAD\n");  // the key wait meets the end of input
  EXPECT_EQ(run.status, kNoDeckWritten);
  // CM and GE are skipped without echo, and GW,3 after the refused GW,2 is never read.
  EXPECT_EQ(run.lines,
            (std::vector<std::string>{"NEC Dataset Name (.NEC)? BAD", "GW,1,10,0,0,0,0,0,10,0.001",
                                      "GW,2,10,0,0,0,0,0,10", "Not enough fields in this GW card.",
                                      "", "Any key for Initial Options"}));
  EXPECT_FALSE(std::filesystem::exists(deck_path(dir)));
}

TEST(DeckConversion, TheTypedNameAlwaysGetsNecAppended) {
  ScratchDir dir;
  write_file(dir / "DIPOLE.NEC", "GW,1,10,0,0,0,0,0,10,0.001\n");
  // The answer DIPOLE.NEC looks for DIPOLE.NEC.NEC, which does not exist, so the prompt repeats
  // after a blank line and the second answer succeeds.
  const ConsoleRun run = convert(dir, "DIPOLE.NEC\nDIPOLE\n");
  EXPECT_EQ(run.status, kDeckWritten);
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "NEC Dataset Name (.NEC)? DIPOLE.NEC",
                           "DIPOLE.NEC.NEC file not found. <Ctrl-Break> to exit.", "",
                           "NEC Dataset Name (.NEC)? DIPOLE", "GW,1,10,0,0,0,0,0,10,0.001"}));
  EXPECT_EQ(read_file(deck_path(dir)), vertical_wire("0100") + vertical_wire("0A00"));
}

TEST(DeckConversion, AMistypedNameDeletesAnOldDeckAndAsksAgainUntilTheInputEnds) {
  ScratchDir dir;
  write_file(deck_path(dir), vertical_wire("0100") + vertical_wire("0A00"));
  // The only answer names a missing file, and nothing further is typed.
  const ConsoleRun run = convert(dir, "DIPLOE\n");
  EXPECT_EQ(run.status, kExitInputEnded);
  // The final prompt has no answer echoed after it because the input ended there, which gives
  // kExitInputEnded.
  EXPECT_EQ(run.lines, (std::vector<std::string>{"NEC Dataset Name (.NEC)? DIPLOE",
                                                 "DIPLOE.NEC file not found. <Ctrl-Break> to exit.",
                                                 "", "NEC Dataset Name (.NEC)? "}));
  // The old deck is deleted even though no new deck replaces it.
  EXPECT_FALSE(std::filesystem::exists(deck_path(dir)));
}

TEST(DeckConversion, TheNameIsTakenAsTypedCommasAndBlanksIncluded) {
  ScratchDir dir;
  write_file(dir / "A, B .NEC", "GW,1,10,0,0,0,0,0,10,0.001\n");
  // The trailing blank and the comma stay in the name, so the file looked for is "A, B .NEC".
  const ConsoleRun run = convert(dir, "A, B \n");
  EXPECT_EQ(run.status, kDeckWritten);
  EXPECT_EQ(read_file(deck_path(dir)), vertical_wire("0100") + vertical_wire("0A00"));
}

TEST(DeckConversion, ADirectoryNamedLikeTheDeckIsNotFound) {
  ScratchDir dir;
  // A directory with the .NEC name does not count as the input file.
  std::filesystem::create_directory(dir / "SUB.NEC");
  const ConsoleRun run = convert(dir, "SUB\n");
  EXPECT_EQ(run.status, kExitInputEnded);
  EXPECT_EQ(run.lines[1], "SUB.NEC file not found. <Ctrl-Break> to exit.");
  EXPECT_FALSE(std::filesystem::exists(deck_path(dir)));
}

TEST(DeckConversion, AnOldLongerDeckKeepsItsTrailingRecords) {
  ScratchDir dir;
  // The old deck is 150 bytes, five records long, while the new one-wire deck is 60 bytes.
  const std::string old_records(5 * 30, '\x55');
  write_file(deck_path(dir), old_records);
  write_file(dir / "DIPOLE.NEC", "GW,1,10,0,0,0,0,0,10,0.001\n");
  ASSERT_EQ(convert(dir, "DIPOLE\n").status, kDeckWritten);
  EXPECT_EQ(read_file(deck_path(dir)),
            vertical_wire("0100") + vertical_wire("0A00") + old_records.substr(60));
}

// The directory is never removed: only a regular file of the deck's name is.
TEST(DeckConversion, AnUnwritableGeometryDeckIsReportedLikeAMissingNecDeck) {
  ScratchDir dir;
  std::filesystem::create_directory(deck_path(dir));  // cannot be opened as a file
  write_file(dir / "DIPOLE.NEC", "GW,1,10,0,0,0,0,0,10,0.001\n");
  const ConsoleRun run = convert(dir, "DIPOLE\n");
  EXPECT_EQ(run.status, kExitInputEnded);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"NEC Dataset Name (.NEC)? DIPOLE",
                                                 "DIPOLE.NEC file not found. <Ctrl-Break> to exit.",
                                                 "", "NEC Dataset Name (.NEC)? "}));
  // The deck path that could not be opened is still a directory afterwards.
  EXPECT_TRUE(std::filesystem::is_directory(deck_path(dir)));
}

}  // namespace
}  // namespace vorelix::deckconv
