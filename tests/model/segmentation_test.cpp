// The wire tables left by the connection search and the segmentation: codes,
// junction tags, pulse ranges and the point runs, as a table of geometries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/model/constants.h"
#include "analyzer/model/segmentation.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

struct WireExpect {
  int first_pulse, last_pulse, ground_end, tag1, tag2;
};
struct PulseExpect {
  int pulse, wire, code1, code2;  // codes as the segmentation leaves them (0 = free)
};
struct PointExpect {
  int index;
  Real x, y, z;
};

struct GeometryCase {
  std::string name;
  Real environment;
  std::vector<WireDescription> wires;
  int pulse_count;
  std::vector<WireExpect> wire_expect;
  std::vector<PulseExpect> pulse_expect;
  std::vector<PointExpect> point_expect;
};

// Connection search and segmentation only, without the final replacement of
// free codes, so that the codes are those the geometry report prints.
Model segment_only(Real environment, const std::vector<WireDescription>& wires) {
  Model model;
  model.environment = environment;
  model.wire_count = static_cast<std::int16_t>(wires.size());
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const int w = static_cast<int>(i) + 1;
    model.wires[w].radius = wires[i].radius;
    const EndCodes codes = connect_wire(model, w, wires[i].end1, wires[i].end2);
    EXPECT_TRUE(segment_wire(model, w, wires[i].end1, wires[i].end2, wires[i].segments, codes));
  }
  return model;
}

const WireDescription kVertical{10, {0, 0, 0}, {0, 0, 10}, 0.001f};
const WireDescription kTop{5, {0, 0, 10}, {5, 0, 10}, 0.001f};

std::vector<GeometryCase> geometry_cases() {
  return {
      {"FiveSegmentsBothEndsFree",
       1,
       {{5, {0, 0, 0}, {0, 0, 5}, 0.01f}},
       4,
       {{1, 4, 0, -1, -1}},
       {{1, 1, 0, 1}, {2, 1, 1, 1}, {4, 1, 1, 0}},
       {{1, 0, 0, 0}, {2, 0, 0, 1}, {5, 0, 0, 4}, {6, 0, 0, 5}}},
      {"TenSegmentsFreeSpace",
       1,
       {kVertical},
       9,
       {{1, 9, 0, -1, -1}},
       {{1, 1, 0, 1}, {9, 1, 1, 0}},
       {{1, 0, 0, 0}, {2, 0, 0, 1}, {10, 0, 0, 9}, {11, 0, 0, 10}}},
      {"TenSegmentsOverGround",
       -1,
       {kVertical},
       10,
       {{1, 10, -1, -1, -1}},
       {{1, 1, -1, 1}, {10, 1, 1, 0}},
       // Point 1 is the image of point 3; pulse 1 is centred on the ground point 2.
       {{1, 0, 0, -1}, {2, 0, 0, 0}, {3, 0, 0, 1}, {12, 0, 0, 10}}},
      {"OneSegmentBothEndsFree",
       1,
       {{1, {0, 0, 1}, {0, 0, 2}, 0.001f}},
       0,
       {{0, 0, 0, -1, -1}},
       {},
       {{1, 0, 0, 1}, {2, 0, 0, 2}}},
      {"CornerOfTwoWires",
       1,
       {kVertical, kTop},
       14,
       {{1, 9, 0, -1, 1}, {10, 14, 0, 1, -2}},
       {{9, 1, 1, 0}, {10, 2, 1, 2}, {14, 2, 2, 0}},
       // Wire 2's run starts one segment down wire 1.
       {{11, 0, 0, 10}, {12, 0, 0, 9}, {13, 0, 0, 10}, {14, 1, 0, 10}, {18, 5, 0, 10}}},
      {"OneSegmentEndOneFreeEndTwoJoined",
       1,
       {kVertical, {1, {5, 0, 10}, {0, 0, 10}, 0.001f}},
       10,
       {{1, 9, 0, -1, 1}, {0, 10, 0, -2, 1}},
       {{10, 2, 0, -1}},
       // a(2) = 12: end one free; 13 end two; 14 one segment back down wire 1.
       {{12, 5, 0, 10}, {13, 0, 0, 10}, {14, 0, 0, 9}}},
      {"OneSegmentEndOneJoinedEndTwoFree",
       1,
       {kVertical, {1, {0, 0, 10}, {0, 0, 11}, 0.001f}},
       10,
       {{1, 9, 0, -1, 1}, {10, 0, 0, 1, -2}},
       {{10, 2, 1, 0}},
       {{12, 0, 0, 9}, {13, 0, 0, 10}, {14, 0, 0, 11}}},
      {"LikeEndsJoinWithNegativeCode",
       1,
       {kVertical, {2, {0, 0, 0}, {2, 0, 0}, 0.001f}, {2, {3, 0, 10}, {0, 0, 10}, 0.001f}},
       13,
       {{1, 9, 0, 1, 1}, {10, 11, 0, 1, -2}, {12, 13, 0, -3, 1}},
       {{10, 2, -1, 2}, {11, 2, 2, 0}, {12, 3, 0, 3}, {13, 3, 3, -1}},
       // Against wire 1's direction: one segment from end one of wire 1 is (0, 0, 1).
       {{12, 0, 0, 1}, {13, 0, 0, 0}, {14, 1, 0, 0}, {16, 3, 0, 10}, {19, 0, 0, 9}}},
      {"ThreeWiresAtOnePoint",
       1,
       {kVertical, kTop, {2, {0, 0, 10}, {0, 2, 10}, 0.001f}},
       16,
       {{1, 9, 0, -1, 1}, {10, 14, 0, 1, -2}, {15, 16, 0, 1, -3}},
       {{10, 2, 1, 2}, {15, 3, 1, 3}, {16, 3, 3, 0}},
       {{19, 0, 0, 9}, {20, 0, 0, 10}, {21, 0, 1, 10}, {22, 0, 2, 10}}},
      {"BothEndsOnGroundGroundsEndOneOnly",
       -1,
       {{5, {0, 0, 0}, {5, 0, 0}, 0.001f}},
       5,
       {{1, 5, -1, -1, -1}},
       {{1, 1, -1, 1}, {5, 1, 1, 0}},
       {{1, 1, 0, 0}, {2, 0, 0, 0}, {7, 5, 0, 0}}},
      {"GroundAtEndTwo",
       -1,
       {{4, {0, 0, 4}, {0, 0, 0}, 0.001f}},
       4,
       {{1, 4, 1, -1, -1}},
       {{1, 1, 0, 1}, {4, 1, 1, -1}},
       // Point 6 is the image of the wire's last interior point.
       {{1, 0, 0, 4}, {5, 0, 0, 0}, {6, 0, 0, -1}}},
  };
}

TEST(GeometryTables, MatchTheCodesTagsPulsesAndPointsOfEachCase) {
  for (const GeometryCase& c : geometry_cases()) {
    SCOPED_TRACE(c.name);
    const Model model = segment_only(c.environment, c.wires);
    EXPECT_EQ(model.pulse_count, c.pulse_count);
    for (std::size_t i = 0; i < c.wire_expect.size(); ++i) {
      const Wire& w = model.wires[i + 1];
      const WireExpect& e = c.wire_expect[i];
      SCOPED_TRACE("wire " + std::to_string(i + 1));
      EXPECT_EQ(w.first_pulse, e.first_pulse);
      EXPECT_EQ(w.last_pulse, e.last_pulse);
      EXPECT_EQ(w.ground_end, e.ground_end);
      EXPECT_EQ(w.junction_tag[1], e.tag1);
      EXPECT_EQ(w.junction_tag[2], e.tag2);
    }
    for (const PulseExpect& e : c.pulse_expect) {
      SCOPED_TRACE("pulse " + std::to_string(e.pulse));
      const Pulse& p = model.pulses[e.pulse];
      EXPECT_EQ(p.wire, e.wire);
      EXPECT_EQ(p.connection[1], e.code1);
      EXPECT_EQ(p.connection[2], e.code2);
    }
    for (const PointExpect& e : c.point_expect) {
      SCOPED_TRACE("point " + std::to_string(e.index));
      // Points are products and quotients of small whole numbers here; one
      // rounding of a value near 10 is below 1e-6.
      EXPECT_NEAR(model.points[e.index].x, e.x, 1e-5);
      EXPECT_NEAR(model.points[e.index].y, e.y, 1e-5);
      EXPECT_NEAR(model.points[e.index].z, e.z, 1e-5);
    }
  }
}

TEST(GeometryTables, ReplacingFreeCodesLeavesNoZeroAndMarksOnlyGroundPulses) {
  const Constants constants = make_constants();
  const Model free_space = test_support::build_model(constants, 7, 1, {kVertical});
  EXPECT_EQ(free_space.pulses[1].connection[1], 1);
  EXPECT_EQ(free_space.pulses[9].connection[2], 1);
  for (int p = 1; p <= free_space.pulse_count; ++p) EXPECT_FALSE(is_ground_pulse(free_space, p));

  const Model grounded = test_support::build_model(constants, 7, -1, {kVertical, kTop});
  for (int p = 1; p <= grounded.pulse_count; ++p) {
    EXPECT_NE(grounded.pulses[p].connection[1], 0);
    EXPECT_NE(grounded.pulses[p].connection[2], 0);
    EXPECT_EQ(is_ground_pulse(grounded, p), p == 1) << "pulse " << p;
  }
}

TEST(GeometryTables, FiftyWiresOfFiftyPulsesUsePointsUpToExactly150) {
  std::vector<WireDescription> wires;
  for (int w = 1; w <= 50; ++w) {
    wires.push_back({2, {static_cast<Real>(w), 0, 0}, {static_cast<Real>(w), 0, 2}, 0.001f});
  }
  const Model model = segment_only(1, wires);
  EXPECT_EQ(model.pulse_count, 50);
  EXPECT_EQ(model.points[150].x, 50);
  EXPECT_EQ(model.points[150].z, 2);
  EXPECT_EQ(centre_point(model, 50), 149);
  EXPECT_EQ(model.points[149].z, 1);
}

TEST(GeometryTables, RefusesTheWireThatTakesThePulsesAboveFifty) {
  Model model;
  model.environment = 1;
  model.wire_count = 2;
  const Vec3 a{0, 0, 0}, b{0, 0, 1}, c{1, 0, 0}, d{1, 0, 1};
  EXPECT_TRUE(segment_wire(model, 1, a, b, 41, connect_wire(model, 1, a, b)));
  EXPECT_EQ(model.pulse_count, 40);
  const Model before = model;
  EXPECT_FALSE(segment_wire(model, 2, c, d, 12, connect_wire(model, 2, c, d)));
  // The refused wire's pulses are not counted and its tables are not written.
  EXPECT_EQ(model.pulse_count, 40);
  EXPECT_EQ(model.wires[2].segment_length, before.wires[2].segment_length);
  EXPECT_EQ(model.wires[2].first_pulse, 0);
  EXPECT_EQ(model.pulses[41].wire, 0);
  // A 60-segment wire alone is refused the same way.
  Model single;
  single.environment = 1;
  single.wire_count = 1;
  EXPECT_FALSE(segment_wire(single, 1, a, b, 60, connect_wire(single, 1, a, b)));
  EXPECT_EQ(single.pulse_count, 0);
}

}  // namespace
}  // namespace vorelix::analyzer
