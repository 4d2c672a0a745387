// NEC decks as they are found, converted by the real deckconv program: the
// wires of the geometry deck against the segments the peer solver nec2c lists
// for the same deck (where it is installed), every deck that converted before
// against the bytes it converted to then, and the refusals with their messages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/mbf_real.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// One straight piece of wire: its two end points `a` and `b` in the deck's coordinates and its
// radius, built both from our geometry deck and from the peer's listing so the two can be compared
// point by point.
struct Segment {
  std::array<double, 3> a, b;
  double radius;
};

// The segments of a geometry deck: each wire divided into equal segments.
std::vector<Segment> deck_segments(const std::string& deck) {
  // Reads a signed 16-bit integer stored low byte first: bytes 0x02, 0x00 give 2. Each byte is
  // widened through unsigned char so that a high byte above 127 is not sign-extended before
  // shifting.
  auto integer_at = [&](std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(deck[at]) |
                                     (static_cast<unsigned char>(deck[at + 1]) << 8));
  };
  // Copies the four bytes at `at` unchanged into an MBF array and lets common::from_mbf turn them
  // into a float, widened to double.
  auto real_at = [&](std::size_t at) {
    common::MbfBytes bytes{};
    for (std::size_t k = 0; k < 4; ++k) bytes[k] = static_cast<std::uint8_t>(deck[at + k]);
    return static_cast<double>(common::from_mbf(bytes));
  };
  std::vector<Segment> segments;
  // The wire count sits at offset 0, and wire w's record starts at 30 * w. That record holds its
  // segment count (2 bytes), six end coordinates (24 bytes) and the radius (4 bytes), 30 bytes in
  // all, so the records follow one another with no gap.
  const int wires = integer_at(0);
  for (int w = 1; w <= wires; ++w) {
    const std::size_t at = 30 * static_cast<std::size_t>(w);
    const int n = integer_at(at);
    double e[6];
    // The six reals are x, y, z of end one and then x, y, z of end two, which is why end two's
    // coordinate k is e[k + 3].
    for (std::size_t k = 0; k < 6; ++k) e[k] = real_at(at + 2 + 4 * k);
    const double radius = real_at(at + 26);
    // A wire of n segments gives n equal pieces. For a wire from z = 0 to z = 3 with n = 3, piece
    // i = 1 runs from z = 1 to z = 2. A count of zero or less adds nothing.
    for (int i = 0; i < n; ++i) {
      Segment s;
      for (std::size_t k = 0; k < 3; ++k) {
        s.a[k] = e[k] + (e[k + 3] - e[k]) * i / n;
        s.b[k] = e[k] + (e[k + 3] - e[k]) * (i + 1) / n;
      }
      s.radius = radius;
      segments.push_back(s);
    }
  }
  return segments;
}

// std::system returns 0 only when the shell finds nec2c on the PATH; any other status makes the
// peer tests skip.
bool peer_installed() { return std::system("command -v nec2c > /dev/null 2>&1") == 0; }

// The peer's segmentation table: centre, length and the orientation angles
// alpha (elevation) and beta (azimuth) in degrees give the two ends.
std::vector<Segment> peer_segments(const ScratchDir& dir, const std::string& nec) {
  // Runs the peer in the scratch directory so that peer.out lands beside the deck. A refusal is
  // reported with the deck, and the listing, whatever it holds, is still parsed.
  write_file(dir / "peer.nec", nec);
  const std::string command =
      "cd '" + dir.path().string() + "' && nec2c -i peer.nec -o peer.out > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "nec2c refused the deck:\n" << nec;
  const std::vector<std::string> lines = split_lines(read_file(dir / "peer.out"));
  std::vector<Segment> segments;
  bool table = false;
  constexpr double kDegree = 3.14159265358979323846 / 180;
  for (const std::string& line : lines) {
    // Once the segmentation header has been seen, every later line is a candidate row.
    if (line.find("SEGM    ORIENTATION ANGLES") != std::string::npos) table = true;
    if (!table) continue;
    std::istringstream in(line);
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    // Only lines of exactly 12 numbers are segment rows. Header and blank lines before or between
    // rows are skipped, but the first non-blank line of another shape after at least one row ends
    // the table.
    if (v.size() != 12) {
      if (!segments.empty() && line.find_first_not_of(' ') != std::string::npos) break;
      continue;
    }
    // Column 4 is the segment length and columns 5 and 6 are alpha and beta. With alpha 90 the
    // direction is straight up, so a length-2 segment centred at z = 1 runs from z = 0 to z = 2.
    const double half = v[4] / 2, alpha = v[5] * kDegree, beta = v[6] * kDegree;
    const double d[3] = {std::cos(alpha) * std::cos(beta), std::cos(alpha) * std::sin(beta),
                         std::sin(alpha)};
    Segment s;
    for (std::size_t k = 0; k < 3; ++k) {
      s.a[k] = v[1 + k] - half * d[k];
      s.b[k] = v[1 + k] + half * d[k];
    }
    s.radius = v[7];
    segments.push_back(s);
  }
  return segments;
}

// Writes the deck as D.NEC and answers "D" to the name question; on success the converted geometry
// lands in VORELIX.INP in the same directory.
RunResult convert(const ScratchDir& dir, const std::string& nec) {
  write_file(dir / "D.NEC", nec);
  return run_program(VORELIX_DECKCONV, "D\n", dir.path());
}

// Pairs a deck for our converter with an optional second deck for the peer. An empty peer_deck
// means both programs read `deck` itself.
struct PeerCase {
  const char* name;
  std::string deck;
  std::string peer_deck;  // the same antenna for the peer, when it cannot read `deck`
};

// The peer prints four decimals; its segment ends are rebuilt from them.
constexpr double kPeerTolerance = 2e-4;

// Segments are matched in order, so both sides must list the wires and their pieces in the same
// sequence, not merely the same set. The size check aborts before indexing when the counts differ.
void expect_same_segments(const std::vector<Segment>& ours, const std::vector<Segment>& peer) {
  ASSERT_EQ(ours.size(), peer.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(ours[i].a[k], peer[i].a[k], kPeerTolerance) << "segment " << i + 1;
      EXPECT_NEAR(ours[i].b[k], peer[i].b[k], kPeerTolerance) << "segment " << i + 1;
    }
    EXPECT_NEAR(ours[i].radius, peer[i].radius, 1e-4) << "segment " << i + 1;
  }
}

TEST(DeckconvCards, WiresMatchThePeerSolversSegments) {
  if (!peer_installed()) GTEST_SKIP() << "nec2c is not installed";
  const std::string tail = "GE 0\nEX 0 0 1 0 1 0\nFR 0 1 0 0 100 0\nEN\n";
  // Every case shares `tail`, so each deck ends with the ground, source, frequency and end cards
  // the peer needs to produce a listing.
  const PeerCase cases[] = {
      {"blanks, tabs, commas, comments, lower case",
       "CM mixed fields\nCE\ngw 1,3,0,0,0 0 0 3, .001 ' a comment\n"
       "GW 2\t3\t1,0,0\t1\t0\t3\t.001 ! another\n" +
           tail,
       ""},
      {"symbols and expressions",
       "CE\nSY h=3, r=1e-3\nSY d=sqrt(h*h+16)/5\nGW 1 4 0 0 0 0 0 h r\nGW 2 5 d 0 0 d+h/2 0 h/2 "
       "2*r\n" +
           tail,
       "CE\nGW 1 4 0 0 0 0 0 3 .001\nGW 2 5 1 0 0 2.5 0 1.5 .002\n" + tail},
      {"GM copies from a tag",
       "CE\nGW 1 2 0 0 0 0 0 2 .001\nGW 2 2 1 0 0 1 0 2 .001\nGM 10 2 0 0 90 0.5 0 0 2\n" + tail,
       ""},
      {"GM rotations about x, y and z, moved in place",
       "CE\nGW 1 3 0.3 0.2 0.1 1 -0.5 2 .001\nGM 0 0 30 45 60 0.1 0.2 0.3 0\n" + tail, ""},
      {"GR copies about z", "CE\nGW 1 1 1 0 0 1 0 1 .001\nGW 2 1 1 0 1 2 0 1 .001\nGR 5 3\n" + tail,
       ""},
      {"GX in all three planes",
       "CE\nGW 1 1 1 1 1 2 2 2 .001\nGW 2 1 1 1 1 1 2 1 .001\nGX 7 111\n" + tail, ""},
      {"GX in the x-z plane only", "CE\nGW 1 3 0 0.5 0 0 2 1 .001\nGX 1 010\n" + tail, ""},
      {"GS scales what came before it",
       "CE\nGW 1 2 0 0 0 0 0 2 .001\nGS 0 0 0.5\nGW 2 2 1 0 0 1 0 2 .001\n" + tail, ""},
      {"GA arc", "CE\nGA 3 6 2 10 135 .001\n" + tail, ""},
      {"GH helix of constant radius", "CE\nGH 4 12 0.5 2 0.3 0.2 0.3 0.2 .001\n" + tail, ""},
      {"GH tapered left-handed helix", "CE\nGH 4 9 0.6 -1.5 0.3 0.2 0.5 0.4 .001\n" + tail, ""},
      {"an arc copied about z after a scale",
       "CE\nGA 1 4 1 0 90 .002\nGS 0 0 2\nGR 1 2\nGW 9 2 0 0 -1 0 0 -3 .001\n" + tail, ""},
  };
  for (const PeerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const RunResult run = convert(dir, c.deck);
    ASSERT_EQ(run.exit_status, 0) << run.output;
    expect_same_segments(deck_segments(read_file(dir / "VORELIX.INP")),
                         peer_segments(dir, c.peer_deck.empty() ? c.deck : c.peer_deck));
  }
}

// The validation decks are written for the peer in its blank-separated style.
TEST(DeckconvCards, TheValidationDecksConvertToThePeersSegments) {
  // The count of decks actually compared must exceed 20, so an empty or missing directory, or one
  // where every deck is refused, fails rather than passing vacuously.
  if (!peer_installed()) GTEST_SKIP() << "nec2c is not installed";
  int compared = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VORELIX_SOURCE_DIR) + "/validation/cases")) {
    if (entry.path().extension() != ".nec") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string deck = read_file(entry.path());
    ScratchDir dir;
    const RunResult run = convert(dir, deck);
    // Decks beyond the analyzer's 75 segments are refused with the limit.
    if (run.output.find("limit exceeded") != std::string::npos) continue;
    ASSERT_EQ(run.exit_status, 0) << run.output;
    expect_same_segments(deck_segments(read_file(dir / "VORELIX.INP")), peer_segments(dir, deck));
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

// Every deck of tests/deckconv/legacy_decks/ converted to NAME.INP before the
// converter read blanks, symbols and geometry cards; it must still give
// exactly those bytes.
TEST(DeckconvCards, DecksThatConvertedBeforeGiveTheSameBytes) {
  // Each legacy .NEC deck is compared byte for byte with the .INP file of the same stem beside it,
  // and at least 21 pairs must be found.
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORELIX_SOURCE_DIR) +
                                                               "/tests/deckconv/legacy_decks")) {
    if (entry.path().extension() != ".NEC") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".INP");
    ScratchDir dir;
    const RunResult run = convert(dir, read_file(entry.path()));
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_EQ(read_file(dir / "VORELIX.INP"), read_file(expected));
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

struct RefusalCase {
  const char* name;
  std::string deck;
  std::vector<std::string> last_lines;  // before the empty line and the key question
};

TEST(DeckconvCards, CardsThatCannotBeConvertedAreRefusedWithTheirLine) {
  const std::string wire = "GW 1 5 0 0 1 0 0 2 .001\n";
  const RefusalCase cases[] = {
      {"surface patch",
       wire + "SP 0 0 1 1 1 0 0 0\n",
       {"SP 0 0 1 1 1 0 0 0", "SP card, line 2: surface patches cannot be converted."}},
      {"tapered wire",
       "GW 1 5 0 0 1 0 0 2 0\nGC 0 0 1 .001 .002\n",
       {"GW 1 5 0 0 1 0 0 2 0", "Wire radius must be positive number."}},
      {"taper card",
       "CE\ngc 0 0 1 .001 .002\n",
       {"gc 0 0 1 .001 .002", "GC card, line 2: tapered wires cannot be converted."}},
      {"structure from a file",
       "GF 0\n",
       {"GF 0", "GF card, line 1: a structure read from a file cannot be converted."}},
      {"undefined symbol",
       "SY h=2\nGW 1 5 0 0 0 0 0 H .001\n",
       {"GW 1 5 0 0 0 0 0 H .001", "GW card, line 2: undefined symbol H."}},
      {"symbol used before its definition",
       "GW 1 5 0 0 0 0 0 h .001\nSY h=2\n",
       {"GW 1 5 0 0 0 0 0 h .001", "GW card, line 1: undefined symbol h."}},
      {"a symbol in a comma-separated card",
       "GW,1,10,0,0,0,0,0,len,0.001\n",
       {"GW,1,10,0,0,0,0,0,len,0.001", "GW card, line 1: undefined symbol len."}},
      {"undefined symbol in a definition",
       "SY a=b+1\n",
       {"SY a=b+1", "SY card, line 1: undefined symbol b."}},
      {"a symbol name longer than the expression library holds",
       "SY " + std::string(120, 'Z') + "=1\n",
       {"SY " + std::string(120, 'Z') + "=1",
        "SY card, line 1: bad symbol name " + std::string(120, 'Z') + " (Identifier too long)."}},
      {"no tag for GM",
       wire + "GM 1 1 0 0 0 1 0 0 7\n",
       {"GM 1 1 0 0 0 1 0 0 7", "GM card, line 2: no wire has tag 7."}},
      {"a wire in the plane of reflection",
       "GW 1 2 0 0 0 1 0 0 .001\nGX 1 001\n",
       {"GX 1 001", "GX card, line 2: wire 1 lies in or crosses the x-y plane of reflection."}},
      {"no occurrence about z",
       wire + "GR 1 0\n",
       {"GR 1 0", "GR card, line 2: the structure must occur at least once."}},
      {"rotational copies beyond 75 segments",
       wire + "GR 1 16\n",
       {"GR 1 16", "GR card, line 2: the deck would have 16 wires with 80 segments.",
        "Segment limit exceeded ( 75 )"}},
      {"reflections beyond 50 wires",
       "GW 1 1 1 1 1 2 2 2 .001\nGM 1 6 0 0 0 0 0 1 1\nGX 10 111\n",
       {"GX 10 111", "GX card, line 3: the deck would have 56 wires with 56 segments.",
        "Wire limit exceeded ( 50 )"}},
      {"an arc of more segments than the deck holds",
       "GA 1 76 1 0 90 .001\n",
       {"GA 1 76 1 0 90 .001", "GA card, line 1: the deck would have 76 wires with 76 segments.",
        "Segment limit exceeded ( 75 )"}},
      {"a scale that makes the radius too small",
       wire + "GS 0 0 1E-36\n",
       {"GS 0 0 1E-36", "GS card, line 2: a wire radius must be positive."}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // A stale VORELIX.INP is planted first, so the check at the end shows that a refusal removes
    // any earlier output rather than just not writing one.
    write_file(dir / "VORELIX.INP", std::string(60, 'x'));
    const RunResult run = convert(dir, c.deck);
    // A refusal exits with 1, while a converted deck exits with 0.
    EXPECT_EQ(run.exit_status, 1);
    std::vector<std::string> expected = c.last_lines;
    expected.push_back("");
    expected.push_back("Any key for Initial Options");
    const std::vector<std::string> lines = split_lines(run.output);
    ASSERT_GE(lines.size(), expected.size());
    // Only the tail of the screen is compared: the expected last lines followed by the empty line
    // and the key question. Earlier prompt output is ignored.
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()),
        expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "VORELIX.INP"));
  }
}

TEST(DeckconvCards, TheScreenNamesArcWiresAndTheSkippedCards) {
  ScratchDir dir;
  // The blank line produces no entry in the skipped list. The indented GW card and the
  // control-character line are listed in quotes among the skipped cards, in the order they appear,
  // while the three-segment GA card becomes three one-segment wires.
  const RunResult run = convert(dir,
                                "CM an arc\nCE\nGA 1 3 1 0 90 .001\nGE 0\nEX 0 1 2 0 1 0\n\n"
                                "LD 0 1 1 1 10\nEX 0 1 3 0 1 0\n GW 2 1 0 0 0 0 0 1 .001\n"
                                "\x01\x02\nEN\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(split_lines(run.output),
            (std::vector<std::string>{
                "NEC Dataset Name (.NEC)? D", "GA 1 3 1 0 90 .001",
                "GA card, line 3: 3 wires, one per segment.",
                "Cards without geometry not converted: GE EX LD \" G\" \"??\" EN (enter "
                "sources, loads and ground in analyzer)"}));
}

// The example deck of the documentation: blank-separated, with symbols and a
// GM copy; the geometry deck it gives runs in the analyzer.
TEST(DeckconvCards, TheExampleDeckConvertsAndRuns) {
  ScratchDir dir;
  write_file(dir / "TURNSTILE.NEC",
             read_file(std::string(VORELIX_SOURCE_DIR) + "/examples/TURNSTILE.NEC"));
  // The deck is named TURNSTILE, so deckconv reads TURNSTILE.NEC but still writes VORELIX.INP.
  ASSERT_EQ(run_program(VORELIX_DECKCONV, "TURNSTILE\n", dir.path()).exit_status, 0);
  const std::vector<Segment> segments = deck_segments(read_file(dir / "VORELIX.INP"));
  ASSERT_EQ(segments.size(), 20u);
  // Half of 0.95 of a quarter wavelength at 145 MHz (299.8 / 145 m); the
  // copy turned by exactly 90 degrees lies on the y axis.
  const double half = 0.95 * (299.8 / 145) / 4;
  EXPECT_NEAR(segments[0].a[0], -half, 1e-6);
  EXPECT_EQ(segments[10].a[0], 0.0);
  EXPECT_NEAR(segments[10].a[1], -half, 1e-6);
  EXPECT_EQ(segments[10].a[2], 2.0);
  // The geometry deck is then fed to the analyzer with a disk report named REPORT, and that report
  // must count two wires.
  const RunResult run =
      run_program(VORELIX_ANALYZER, "D\nREPORT\n145\n1\n2\n5,1,0\n14,1,90\n0\nQ\n", dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_NE(read_file(dir / "REPORT.OUT").find("NO. OF WIRES: 2"), std::string::npos);
}

// A deck that is an endless device reads no further than its first line.
TEST(DeckconvCards, AnEndlessDeviceIsRefusedAtItsFirstLine) {
  ScratchDir dir;
  // Making a character device node needs privileges; without them the test is skipped rather than
  // failed.
  if (::mknod((dir / "Z.NEC").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
    GTEST_SKIP() << "cannot make a device node here (not root)";
  }
  const RunResult run = run_program(VORELIX_DECKCONV, "Z\n", dir.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(split_lines(run.output),
            (std::vector<std::string>{"NEC Dataset Name (.NEC)? Z",
                                      "Z.NEC, line 1: longer than 1000 characters; not a NEC deck.",
                                      "", "Any key for Initial Options"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "VORELIX.INP"));
}

}  // namespace
}  // namespace vorelix::test_support
