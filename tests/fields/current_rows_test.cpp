// Rows of the currents report for the wire arrangements that decide which
// rows exist: free ends, junctions, ground pulses, one-segment wires.
#include "analyzer/fields/current_rows.h"

#include <string>

#include <gtest/gtest.h>

#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

class CurrentRowsTest : public ::testing::Test {
 protected:
  const Constants constants = make_constants();
  Solution solution;

  // Every pulse gets its own recognisable current: p + j(-p / 4).
  void number_currents(const Model& model) {
    for (int p = 1; p <= model.pulse_count; ++p) {
      solution.current_re[p] = Real(p);
      solution.current_im[p] = -Real(p) / 4;
    }
  }
  // Rows as "1 2 E J" tokens: pulse numbers and end labels.
  std::string layout(const Model& model, int wire) {
    const WireRows rows = current_rows(model, constants, solution, wire);
    std::string s;
    for (int i = 0; i < rows.count; ++i) {
      if (!s.empty()) s += ' ';
      s += rows.rows[i].label == 'P' ? std::to_string(rows.rows[i].pulse)
                                     : std::string(1, rows.rows[i].label);
    }
    return s;
  }
  const CurrentRow& row(const Model& model, int wire, int index) {
    static WireRows rows;
    rows = current_rows(model, constants, solution, wire);
    return rows.rows[index];
  }
};

TEST_F(CurrentRowsTest, FreeDipoleHasZeroEndRowsAroundItsPulses) {
  const Model model = build_model(constants, 30, 1, {{5, {0, 0, -1}, {0, 0, 1}, 0.001f}});
  number_currents(model);
  EXPECT_EQ(layout(model, 1), "E 1 2 3 4 E");
  const WireRows rows = current_rows(model, constants, solution, 1);
  for (int i : {0, 5}) {
    EXPECT_EQ(rows.rows[i].re, 0.0f);
    EXPECT_EQ(rows.rows[i].im, 0.0f);
    EXPECT_EQ(rows.rows[i].magnitude, 0.0f);
    EXPECT_EQ(rows.rows[i].phase, 0.0f);
  }
  EXPECT_EQ(rows.rows[2].re, 2.0f);
  EXPECT_EQ(rows.rows[2].im, -0.5f);
}

TEST_F(CurrentRowsTest, FreeOneSegmentWireHasTwoZeroEndRows) {
  const Model model = build_model(constants, 30, 1, {{1, {0, 0, 0}, {0, 0, 1}, 0.001f}});
  EXPECT_EQ(layout(model, 1), "E E");
}

TEST_F(CurrentRowsTest, JunctionRowsCarryTheStraddlingPulseOnBothWires) {
  // Wire 2 starts at end two of wire 1; its first pulse (3) straddles.
  const Model model = build_model(
      constants, 30, 1, {{3, {0, 0, 0}, {1, 0, 0}, 0.001f}, {3, {1, 0, 0}, {1, 0, 1}, 0.001f}});
  number_currents(model);
  EXPECT_EQ(layout(model, 1), "E 1 2 J");
  EXPECT_EQ(layout(model, 2), "J 4 5 E");
  EXPECT_EQ(row(model, 1, 3).re, 3.0f);
  EXPECT_EQ(row(model, 1, 3).im, -0.75f);
  EXPECT_EQ(row(model, 2, 0).re, 3.0f);
  EXPECT_EQ(row(model, 2, 0).im, -0.75f);
}

TEST_F(CurrentRowsTest, ThreeWireJunctionFollowsKirchhoffsLaw) {
  // End two of wire 1 meets end one of wires 2 and 3.
  const Model model = build_model(constants, 30, 1,
                                  {{2, {0, 0, 0}, {1, 0, 0}, 0.001f},
                                   {2, {1, 0, 0}, {2, 0, 0}, 0.001f},
                                   {2, {1, 0, 0}, {1, 1, 0}, 0.001f}});
  number_currents(model);
  const int f2 = model.wires[2].first_pulse, f3 = model.wires[3].first_pulse;
  EXPECT_EQ(layout(model, 1), "E 1 J");
  // The current leaving wire 1 is the sum of what enters wires 2 and 3.
  EXPECT_EQ(row(model, 1, 2).re, Real(f2) + Real(f3));
  EXPECT_EQ(row(model, 1, 2).im, -Real(f2) / 4 + -Real(f3) / 4);
  EXPECT_EQ(layout(model, 2), "J " + std::to_string(f2 + 1) + " E");
  EXPECT_EQ(row(model, 2, 0).re, Real(f2));
}

TEST_F(CurrentRowsTest, LikeEndsJoinedCountAgainstTheEarlierWire) {
  // Wire 2's end two meets wire 1's end two: code -1, wire 2's last pulse
  // runs into wire 1 against its direction.
  const Model model = build_model(
      constants, 30, 1, {{2, {0, 0, 0}, {1, 0, 0}, 0.001f}, {2, {1, 1, 0}, {1, 0, 0}, 0.001f}});
  number_currents(model);
  const int l2 = model.wires[2].last_pulse;
  ASSERT_EQ(model.pulses[l2].connection[2], -1);
  EXPECT_EQ(layout(model, 1), "E 1 J");
  EXPECT_EQ(row(model, 1, 2).re, -Real(l2));
  EXPECT_EQ(layout(model, 2), "E " + std::to_string(l2 - 1) + " J");
  EXPECT_EQ(row(model, 2, 2).re, Real(l2));
}

TEST_F(CurrentRowsTest, GroundedEndsShowTheGroundPulseAndNoEndRow) {
  const Model up = build_model(constants, 30, -1, {{3, {0, 0, 0}, {0, 0, 1}, 0.001f}});
  EXPECT_EQ(layout(up, 1), "1 2 3 E");
  const Model down = build_model(constants, 30, -1, {{3, {0, 0, 1}, {0, 0, 0}, 0.001f}});
  EXPECT_EQ(layout(down, 1), "E 1 2 3");
  const Model stub = build_model(constants, 30, -1, {{1, {0, 0, 0}, {0, 0, 1}, 0.001f}});
  EXPECT_EQ(layout(stub, 1), "1 E");
}

TEST_F(CurrentRowsTest, OneSegmentWireJoinedAtOneEndShowsItsPulseAsTheJunctionRow) {
  // Wire 2: one segment, end one free, end two on wire 1's end one.
  const Model joined_two = build_model(
      constants, 30, 1, {{2, {0, 0, 0}, {1, 0, 0}, 0.001f}, {1, {0, 1, 0}, {0, 0, 0}, 0.001f}});
  number_currents(joined_two);
  EXPECT_EQ(layout(joined_two, 2), "E J");
  EXPECT_EQ(row(joined_two, 2, 1).re, 2.0f);
  // Wire 2: one segment, end one on wire 1's end two, end two free.
  const Model joined_one = build_model(
      constants, 30, 1, {{2, {0, 0, 0}, {1, 0, 0}, 0.001f}, {1, {1, 0, 0}, {1, 1, 0}, 0.001f}});
  number_currents(joined_one);
  EXPECT_EQ(layout(joined_one, 2), "J E");
  EXPECT_EQ(row(joined_one, 2, 0).re, 2.0f);
  EXPECT_EQ(layout(joined_one, 1), "E 1 J");
}

TEST(EndCurrent, FreeEndWithNothingJoinedIsZeroWithLabelE) {
  const Constants constants = make_constants();
  const Model model =
      test_support::build_model(constants, 30, 1, {{4, {0, 0, 0}, {0, 0, 1}, 0.001f}});
  Solution solution;
  solution.current_re[1] = 5;
  const EndCurrent end = end_current(model, solution, 1, 1, 1, 1);
  EXPECT_EQ(end.label, 'E');
  EXPECT_EQ(end.re, 0.0f);
  EXPECT_EQ(end.im, 0.0f);
}

}  // namespace
}  // namespace vorelix::analyzer
