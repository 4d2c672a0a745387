// The pulse-piece entries: which point positions they resolve to, the image
// in the ground plane, and the field-point observation offsets.  Each entry
// must hand the kernel integral the same vectors as a direct call with the
// points worked out by hand.
#include "analyzer/solver/pulse_pieces.h"

#include <gtest/gtest.h>

#include "analyzer/model/constants.h"
#include "analyzer/solver/kernel_integral.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

class PulsePieces : public ::testing::Test {
 protected:
  // A vertical thin wire from z = 1 to z = 3 in 4 segments: points 1 to 5 at
  // z = 1, 1.5, 2, 2.5, 3; pulses 1 to 3 centred on points 2 to 4.
  Constants constants = make_constants();
  Model model =
      build_model(constants, 29.98f, -1, {WireDescription{4, {0, 0, 1}, {0, 0, 3}, 0.0001f}});

  Complex direct(Vec3 s, Vec3 e, Real fraction, int image_sign, IntervalKind kind, int obs,
                 int src) {
    return integrate_interval(model, constants, s, e, fraction, 1, image_sign, kind, obs, src);
  }
};

void expect_same(Complex a, Complex b) {
  EXPECT_FLOAT_EQ(a.re, b.re);
  EXPECT_FLOAT_EQ(a.im, b.im);
}

TEST_F(PulsePieces, PointsAreWhereTheNumberingPutsThem) {
  ASSERT_EQ(model.pulse_count, 3);
  ASSERT_EQ(centre_point(model, 1), 2);
  EXPECT_EQ(model.points[2].z, 1.5f);
  EXPECT_EQ(model.points[3].z, 2.0f);
}

TEST_F(PulsePieces, HalfFromItsOwnCentreStartsAtTheObservationPoint) {
  // Point 2 to the midpoint of points 2 and 3, seen from point 2.
  expect_same(psi_half(model, constants, 2, {2, 2.5f, 1, 1}, {1, 1}),
              direct({0, 0, 0}, {0, 0, 0.25f}, 0.5f, 1, IntervalKind::half, 1, 1));
  // The first half of pulse 2 seen from pulse 1's centre.
  expect_same(psi_half(model, constants, 2, {2.5f, 3, 1, 1}, {1, 2}),
              direct({0, 0, 0.25f}, {0, 0, 0.5f}, 0.5f, 1, IntervalKind::half, 1, 2));
}

TEST_F(PulsePieces, ImageMirrorsThePieceButNotTheObservationPoint) {
  // Segment from point 3 (z 2) to point 4 (z 2.5) mirrored to z -2 and -2.5,
  // seen from the midpoint of points 2 and 3 (z 1.75, kept).
  expect_same(psi_segment(model, constants, 2.5f, {3, 4, 1, -1}, {1, 2}),
              direct({0, 0, -3.75f}, {0, 0, -4.25f}, 1, -1, IntervalKind::segment, 1, 2));
  // A half position mirrors the mean of its two heights.
  expect_same(psi_half(model, constants, 2, {2.5f, 3, 1, -1}, {1, 2}),
              direct({0, 0, -3.25f}, {0, 0, -3.5f}, 0.5f, -1, IntervalKind::half, 1, 2));
}

TEST_F(PulsePieces, FieldSegmentObservesAQuarterOffsetEitherSide) {
  const Vec3 field{1, 0, 2};
  const Vec3 offset{0, 0, 0.4f};
  // factor +0.5: observation (1, 0, 2.1); piece from point 2 (z 1.5) to point 3 (z 2).
  expect_same(psi_field_segment(model, constants, field, offset, 0.5f, 2, 3, 1, 1),
              direct({-1, 0, -0.6f}, {-1, 0, -0.1f}, 1, 1, IntervalKind::field, 0, 0));
  // factor -0.5: observation (1, 0, 1.9).
  expect_same(psi_field_segment(model, constants, field, offset, -0.5f, 2, 3, 1, 1),
              direct({-1, 0, -0.4f}, {-1, 0, 0.1f}, 1, 1, IntervalKind::field, 0, 0));
}

TEST_F(PulsePieces, FieldHalvesRunFromAndToMidpoints) {
  const Vec3 field{1, 0, 2};
  // Midpoint of points 2 and 3 (z 1.75) to point 3 (z 2).
  expect_same(psi_field_half_before(model, constants, field, 2.5f, 3, 1, 1),
              direct({-1, 0, -0.25f}, {-1, 0, 0}, 0.5f, 1, IntervalKind::field, 0, 0));
  // Point 2 (z 1.5) to the midpoint of points 2 and 3, mirrored: -1.5 to -1.75.
  expect_same(psi_field_half_after(model, constants, field, 2, 2.5f, 1, -1),
              direct({-1, 0, -3.5f}, {-1, 0, -3.75f}, 0.5f, -1, IntervalKind::field, 0, 0));
}

}  // namespace
}  // namespace vorelix::analyzer
