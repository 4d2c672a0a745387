// Transforms against coordinates worked out by hand.
#include "deckconv/wire_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorelix::deckconv {
namespace {

// Rounding of the sines and cosines of whole degrees.
constexpr double kTolerance = 1e-12;

void expect_wire(const Wire& w, int tag, std::array<double, 6> ends) {
  EXPECT_EQ(w.tag, tag);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(w.ends[k], ends[k], kTolerance) << k;
}

TEST(WireGeometry, MoveRotatesAboutXThenYThenZAndCopiesFromTheCopyBefore) {
  Wires wires = {{1, 2, {0, 0, 0, 0, 0, 2}, .001}, {2, 2, {1, 0, 0, 1, 0, 2}, .001}};
  Move m;
  m.tag_increment = 10;
  m.copies = 2;
  m.rotate_z_deg = 90;
  m.shift_x = 0.5;
  m.from_tag = 2;
  ASSERT_EQ(move(wires, m), std::nullopt);
  ASSERT_EQ(wires.size(), 4u);
  expect_wire(wires[2], 12, {0.5, 1, 0, 0.5, 1, 2});
  expect_wire(wires[3], 22, {-0.5, 0.5, 0, -0.5, 0.5, 2});

  // x by 90 takes y to z; then y by 90 takes z to x.
  Wires one = {{0, 1, {0, 1, 0, 0, 2, 0}, .001}};
  Move turn;
  turn.rotate_x_deg = 90;
  turn.rotate_y_deg = 90;
  ASSERT_EQ(move(one, turn), std::nullopt);
  expect_wire(one[0], 0, {1, 0, 0, 2, 0, 0});

  Move missing;
  missing.from_tag = 7;
  EXPECT_EQ(move(one, missing), "no wire has tag 7");
}

TEST(WireGeometry, RotationalCopiesTurnEachCopyFromTheOneBefore) {
  Wires wires = {{1, 1, {1, 0, 0, 1, 0, 1}, .001}};
  rotate_copies(wires, 5, 4);
  ASSERT_EQ(wires.size(), 4u);
  expect_wire(wires[1], 6, {0, 1, 0, 0, 1, 1});
  expect_wire(wires[2], 11, {-1, 0, 0, -1, 0, 1});
  expect_wire(wires[3], 16, {0, -1, 0, 0, -1, 1});
}

TEST(WireGeometry, ReflectionsGoZThenYThenXWithTheIncrementDoubled) {
  Wires wires = {{1, 1, {1, 2, 3, 4, 5, 6}, .001}};
  ASSERT_EQ(reflect(wires, 7, true, false, true), std::nullopt);
  ASSERT_EQ(wires.size(), 4u);
  expect_wire(wires[1], 8, {1, 2, -3, 4, 5, -6});
  expect_wire(wires[2], 15, {-1, 2, 3, -4, 5, 6});
  expect_wire(wires[3], 22, {-1, 2, -3, -4, 5, -6});

  // A segment ending on the plane is allowed; one crossing it is not.
  Wires touching = {{1, 2, {0, 0, 0, 0, 0, 2}, .001}};
  EXPECT_EQ(reflect(touching, 1, false, false, true), std::nullopt);
  Wires crossing = {{1, 2, {0, 0, -1, 0, 0, 2}, .001}};
  EXPECT_EQ(reflect(crossing, 1, false, false, true),
            "wire 1 lies in or crosses the x-y plane of reflection");
}

TEST(WireGeometry, ScaleTakesCoordinatesAndRadii) {
  Wires wires = {{1, 1, {1, 2, 3, 4, 5, 6}, .5}};
  scale(wires, 2);
  expect_wire(wires[0], 1, {2, 4, 6, 8, 10, 12});
  EXPECT_EQ(wires[0].radius, 1);
}

TEST(WireGeometry, ArcsAndHelicesGiveOneWirePerSegment) {
  const Wires a = arc(3, 2, 2, 0, 90, .001);
  ASSERT_EQ(a.size(), 2u);
  const double r45 = std::sqrt(2.0);
  expect_wire(a[0], 3, {2, 0, 0, r45, 0, r45});
  expect_wire(a[1], 3, {r45, 0, r45, 0, 0, 2});

  // Four segments a turn: quarter turns from (a, 0) round to (0, b), ...
  Helix h;
  h.tag = 4;
  h.segments = 4;
  h.spacing = 1;
  h.length = 1;
  h.a1 = h.a2 = 0.3;
  h.b1 = h.b2 = 0.2;
  const Wires right = helix(h);
  ASSERT_EQ(right.size(), 4u);
  expect_wire(right[0], 4, {0.3, 0, 0, 0, 0.2, 0.25});
  expect_wire(right[3], 4, {0, -0.2, 0.75, 0.3, 0, 1});
  // A left-handed helix exchanges x and y; a tapered one grows linearly.
  h.length = -1;
  h.a2 = 0.5;
  h.b2 = 0;  // read as the same as a2
  const Wires left = helix(h);
  expect_wire(left[0], 4, {0, 0.3, 0, 0.25 * 0.5 + 0.75 * 0.2, 0, 0.25});
}

}  // namespace
}  // namespace vorelix::deckconv
