// A NEC deck converted by deckconv and then read by analyzer at start-up gives
// the same geometry report as the same wires typed at the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// The report lines from the first wire's table up to the sources dialogue:
// the wire tables and the ANTENNA GEOMETRY table.  The banner (with its
// clock) and the dialogue echoes around the geometry are left out.
std::vector<std::string> geometry_report(const std::string& report) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : split_lines(report)) {
    if (line.rfind("WIRE NO.", 0) == 0) inside = true;
    if (line.rfind("NO. OF SOURCES", 0) == 0) break;
    if (inside) section.push_back(line);
  }
  return section;
}

TEST(DeckconvRoundTrip, AConvertedDeckGivesTheGeometryReportOfTheTypedWires) {
  // Three wires in free space: a vertical wire, a horizontal one joined to
  // its top, and a sloping one with a negative coordinate and values that
  // are not exact binary fractions.
  const std::string typed_wires =
      "3\n"
      "10\n0,0,0\n0,0,10\n.001\nN\n"
      "5\n0,0,10\n5,0,10\n.001\nN\n"
      "3\n5,0,10\n5,-2.5,7.3\n2.5E-3\nN\n"
      "N\n";  // CHANGE GEOMETRY
  const std::string opening = "D\nREPORT\n15\n1\n";
  const std::string sources_loads_quit = "1\n5,1,0\n0\nQ\n";

  ScratchDir typed;
  const RunResult typed_run =
      run_program(VORELIX_ANALYZER, opening + typed_wires + sources_loads_quit, typed.path());
  ASSERT_EQ(typed_run.exit_status, 0) << typed_run.output;

  ScratchDir converted;
  write_file(converted / "THREE.NEC",
             "CM three wires\r\nCE\r\n"
             "GW,1,10,0,0,0,0,0,10,.001\r\n"
             "GW 2,5,0,0,10,5,0,10,1D-3\r\n"
             "GW,3,3,5,0,10,5,-2.5,7.3,2.5e-3\r\n"
             "GE 0\r\nEX 0 1 5 0 1 0\r\nFR 0 1 0 0 15 0\r\nEN\r\n");
  const RunResult conversion = run_program(VORELIX_DECKCONV, "THREE\n", converted.path());
  ASSERT_EQ(conversion.exit_status, 0) << conversion.output;
  // The deck geometry asks no wire questions (and no CHANGE GEOMETRY when the
  // report goes to disk).
  const RunResult deck_run =
      run_program(VORELIX_ANALYZER, opening + sources_loads_quit, converted.path());
  ASSERT_EQ(deck_run.exit_status, 0) << deck_run.output;

  const std::vector<std::string> expected = geometry_report(read_file(typed / "REPORT.OUT"));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(geometry_report(read_file(converted / "REPORT.OUT")), expected);
  // The sloping wire's pulse points as the keyboard gives them.
  EXPECT_NE(std::find(expected.begin(), expected.end(),
                      " 5            -.8333333      9.1           .0025          3    3   16"),
            expected.end());
}

}  // namespace
}  // namespace vorelix::test_support
