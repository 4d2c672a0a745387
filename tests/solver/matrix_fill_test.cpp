// The impedance matrix: symmetry along a straight wire, copies against the
// elements they replace, element classes, image terms and loads.
#include "analyzer/solver/matrix_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <sstream>
#include <string>

#include "analyzer/dialogues/loads.h"
#include "analyzer/model/constants.h"
#include "analyzer/solver/factor_solve.h"
#include "common/console.h"
#include "common/text_out.h"
#include "support/closeness.h"
#include "support/fixed_clock.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace common;
using namespace test_support;
namespace {

ImpedanceMatrix filled(const Model& model, const Constants& constants, bool copies) {
  ImpedanceMatrix m;
  fill_matrix(model, constants, m, FillOptions{copies});
  return m;
}

Real largest(const ImpedanceMatrix& m, int n) {
  Real big = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j)
      big = std::max(big, std::hypot(m.matrix_re[i][j], m.matrix_im[i][j]));
  }
  return big;
}

// Every copied element against the one computed in its place.  The two differ
// only by the rounding of the point coordinates they start from; 1e-5 of the
// largest element bounds that for single precision.
void expect_copies_match(const Model& model, const Constants& constants) {
  const ImpedanceMatrix copied = filled(model, constants, true);
  const ImpedanceMatrix computed = filled(model, constants, false);
  const int n = model.pulse_count;
  const Real tolerance = 1e-5f * largest(computed, n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      EXPECT_NEAR(copied.matrix_re[i][j], computed.matrix_re[i][j], tolerance) << i << "," << j;
      EXPECT_NEAR(copied.matrix_im[i][j], computed.matrix_im[i][j], tolerance) << i << "," << j;
    }
  }
}

class MatrixFill : public ::testing::Test {
 protected:
  Constants constants = make_constants();
};

TEST_F(MatrixFill, StraightWireInFreeSpaceIsSymmetricAndShiftInvariant) {
  // A sloping wire, 12 segments, 11 pulses.
  const Model model = build_model(
      constants, 100, 1, {WireDescription{12, {0.1f, 0.2f, 0.3f}, {1.1f, 0.7f, 1.5f}, 0.002f}});
  const int n = model.pulse_count;
  ASSERT_EQ(n, 11);
  const ImpedanceMatrix m = filled(model, constants, true);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      EXPECT_EQ(m.matrix_re[i][j], m.matrix_re[j][i]);
      EXPECT_EQ(m.matrix_im[i][j], m.matrix_im[j][i]);
      if (i < n && j < n) {
        EXPECT_EQ(m.matrix_re[i][j], m.matrix_re[i + 1][j + 1]);
        EXPECT_EQ(m.matrix_im[i][j], m.matrix_im[i + 1][j + 1]);
      }
    }
  }
  expect_copies_match(model, constants);
}

TEST_F(MatrixFill, CopiesMatchComputedElementsOverGroundAndOnAGroundedWire) {
  // A horizontal wire 0.3 m over the ground, and a vertical wire standing on
  // it: the latter's ground pulse takes part in the copying.
  const Model horizontal =
      build_model(constants, 100, -1, {WireDescription{10, {0, 0, 0.3f}, {1.4f, 0, 0.3f}, 0.002f}});
  expect_copies_match(horizontal, constants);
  const Model vertical =
      build_model(constants, 100, -1, {WireDescription{10, {0, 0, 0}, {0, 0, 0.7f}, 0.002f}});
  ASSERT_TRUE(is_ground_pulse(vertical, 1));
  EXPECT_EQ(element_class(vertical, 1, 1), 2);
  EXPECT_EQ(element_class(vertical, 1, 2), 1);
  expect_copies_match(vertical, constants);
}

TEST_F(MatrixFill, ImageAddsToEveryElement) {
  const std::vector<WireDescription> wire{
      WireDescription{6, {0, 0, 0.3f}, {0.8f, 0, 0.3f}, 0.002f}};
  const Model free_space = build_model(constants, 100, 1, wire);
  const Model over_ground = build_model(constants, 100, -1, wire);
  const ImpedanceMatrix a = filled(free_space, constants, true);
  const ImpedanceMatrix b = filled(over_ground, constants, true);
  for (int i = 1; i <= free_space.pulse_count; ++i) {
    for (int j = 1; j <= free_space.pulse_count; ++j) {
      EXPECT_NE(a.matrix_re[i][j], b.matrix_re[i][j]);
      EXPECT_NE(a.matrix_im[i][j], b.matrix_im[i][j]);
    }
  }
}

TEST_F(MatrixFill, ClassesFollowStraightnessAndWires) {
  // Wire 1 along x, wire 2 joined at its end and going up: pulse 4 straddles
  // the corner.  Wire 3 slopes up from the ground.
  const Model model = build_model(constants, 100, -1,
                                  {WireDescription{4, {0, 0, 0.5f}, {1, 0, 0.5f}, 0.002f},
                                   WireDescription{4, {1, 0, 0.5f}, {1, 0, 1.5f}, 0.002f},
                                   WireDescription{3, {2, 0, 0}, {2.5f, 0, 0.6f}, 0.002f}});
  ASSERT_EQ(model.pulses[4].connection[1], 1);
  ASSERT_EQ(model.pulses[4].connection[2], 2);
  EXPECT_EQ(element_class(model, 1, 1), 2);
  EXPECT_EQ(element_class(model, 1, 3), 1);
  EXPECT_EQ(element_class(model, 4, 4), 0);  // the corner pulse is not straight
  EXPECT_EQ(element_class(model, 1, 5), 0);  // different wires
  const int ground = model.wires[3].first_pulse;
  ASSERT_TRUE(is_ground_pulse(model, ground));
  EXPECT_EQ(element_class(model, ground, ground), 0);  // sloping: not straight
  EXPECT_EQ(element_class(model, ground + 1, ground), 0);
  // Nothing is copied into elements between different wires or into the
  // sloping ground pulse's row and column.
  const ImpedanceMatrix copied = filled(model, constants, true);
  const ImpedanceMatrix computed = filled(model, constants, false);
  for (int i = 1; i <= model.pulse_count; ++i) {
    for (int j = 1; j <= model.pulse_count; ++j) {
      if (element_class(model, i, j) != 0 || element_class(model, j, i) != 0) continue;
      if (i > 1 && j > 1 && element_class(model, i - 1, j - 1) != 0) continue;
      EXPECT_EQ(copied.matrix_re[i][j], computed.matrix_re[i][j]) << i << "," << j;
      EXPECT_EQ(copied.matrix_im[i][j], computed.matrix_im[i][j]) << i << "," << j;
    }
  }
}

TEST_F(MatrixFill, GroundPulseTangentIsTwiceTheWiresOwnVertical) {
  const Model model =
      build_model(constants, 100, -1, {WireDescription{4, {0, 0, 0}, {0, 0, 0.8f}, 0.002f}});
  const Vec3 t = pulse_tangent(model, 1);
  EXPECT_EQ(t.x, 0.0f);
  EXPECT_EQ(t.y, 0.0f);
  EXPECT_FLOAT_EQ(t.z, 2 * 0.2f);
  const Vec3 t2 = pulse_tangent(model, 2);
  EXPECT_FLOAT_EQ(t2.z, 2 * 0.2f);
}

TEST_F(MatrixFill, LoadOnAGroundPulseCountsTwice) {
  Model model =
      build_model(constants, 100, -1, {WireDescription{4, {0, 0, 0}, {0, 0, 0.8f}, 0.002f}});
  ASSERT_TRUE(is_ground_pulse(model, 1));
  ASSERT_FALSE(is_ground_pulse(model, 2));
  model.load_count = 2;
  model.sparam_loads = 'N';
  for (int l = 1; l <= 2; ++l) {
    model.loads[l].pulse = static_cast<Real>(l);
    model.loads[l].coefficient[1][1] = 50;  // ohms
    model.loads[l].coefficient[2][1] = 20;
  }
  const ImpedanceMatrix bare = filled(model, constants, true);
  ImpedanceMatrix loaded = bare;
  add_loads(model, constants, loaded);
  // The load Z = 50 + j20 ohms enters its pulse's equation as -j Z in the
  // matrix's normalisation, whose size the solver tests check through the
  // input impedance: a change of +20 : -50 in real and imaginary part.
  const double one_re = loaded.matrix_re[2][2] - bare.matrix_re[2][2];
  const double one_im = loaded.matrix_im[2][2] - bare.matrix_im[2][2];
  EXPECT_GT(one_re, 0);
  EXPECT_TRUE(is_close(one_re / one_im, -20.0 / 50.0, kFewRoundings));
  // The ground pulse's equation, that of the pulse and its image, gets it twice.
  EXPECT_TRUE(is_close(loaded.matrix_re[1][1] - bare.matrix_re[1][1], 2 * one_re, kFewRoundings));
  EXPECT_TRUE(is_close(loaded.matrix_im[1][1] - bare.matrix_im[1][1], 2 * one_im, kFewRoundings));
  EXPECT_EQ(loaded.matrix_re[1][2], bare.matrix_re[1][2]);

  // Without loads the matrix is left as filled.
  model.load_count = 0;
  ImpedanceMatrix unloaded = bare;
  add_loads(model, constants, unloaded);
  EXPECT_EQ(unloaded.matrix_re, bare.matrix_re);
  EXPECT_EQ(unloaded.matrix_im, bare.matrix_im);
}

TEST_F(MatrixFill, SParameterLoadsAreRationalFunctionsOfJOmega) {
  Model model = build_model(constants, 7, 1, {WireDescription{4, {0, 0, 0}, {0, 0, 10}, 0.002f}});
  model.sparam_loads = 'Y';
  model.load_count = 1;
  const Real omega = 2 * constants.pi * 7;
  Load& load = model.loads[1];
  // Order 1: (R + L s) / 1 gives R + j omega L.
  load.order = 1;
  load.coefficient[1][0] = 10;
  load.coefficient[1][1] = 0.5f;
  load.coefficient[2][0] = 1;
  Complex z = load_impedance(model, constants, 1);
  EXPECT_FLOAT_EQ(z.re, 10);
  EXPECT_FLOAT_EQ(z.im, omega * 0.5f);
  // Order 2 ignores a stale coefficient above it: (1 + s^2 C) / (s C) with
  // s = j omega is 1/(j omega C) + ... written out: N = 1 - omega^2 C,
  // D = j omega C, so Z = -j (1 - omega^2 C) / (omega C).
  load.order = 2;
  load.coefficient = {};
  load.coefficient[1][0] = 1;
  load.coefficient[1][2] = 0.001f;
  load.coefficient[2][1] = 0.001f;
  load.coefficient[1][3] = 99;  // left by an earlier entry
  load.coefficient[2][4] = 99;
  z = load_impedance(model, constants, 1);
  const double c = 0.001, w = omega;
  EXPECT_NEAR(z.re, 0.0, 1e-4);
  EXPECT_NEAR(z.im, -(1 - w * w * c) / (w * c), 1e-5 * std::fabs((1 - w * w * c) / (w * c)));
}

// A non-whole order typed at the loads dialogue: the pairs asked for run up to
// the order rounded to the nearest whole number, and the impedance the matrix
// fill adds uses every one of them.  Expected values are the rational
// function written out by hand with s = j omega, omega = 2 pi 7.
TEST_F(MatrixFill, EveryCoefficientPairTypedForANonWholeOrderIsUsed) {
  const double w = 2 * 3.14159265358979 * 7;
  struct Case {
    const char* answers;  // pulse and order, then the pairs
    Real order;           // as stored
    double re, im;        // expected impedance (ohms)
  };
  const Case cases[] = {
      // 1.6 asks for S^0 to S^2: (10 + 0.5 s^2) / 1 = 10 - 0.5 w^2.
      {"2,1.6\n10,1\n0,0\n.5,0\n", 2, 10 - 0.5 * w * w, 0},
      // 0.6 asks for S^0 and S^1: (10 + 0.5 s) / 1 = 10 + j 0.5 w.
      {"2,.6\n10,1\n.5,0\n", 1, 10, 0.5 * w},
      // 0.4 asks for S^0 only: a constant ratio, 50 / 2.
      {"2,.4\n50,2\n", 1, 25, 0},
      // 2.5 (halves away from zero) asks for S^0 to S^3: (1 + 0.01 s^3) / 1.
      {"2,2.5\n1,1\n0,0\n0,0\n.01,0\n", 3, 1, -0.01 * w * w * w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    Model model = build_model(constants, 7, 1, {WireDescription{4, {0, 0, 0}, {0, 0, 10}, 0.002f}});
    model.loads[1].coefficient[1][1] = 99;  // left by an earlier entry
    std::istringstream in(std::string("1\nY\n") + c.answers);
    std::ostringstream screen, report_text;
    Console console(in, screen, ConsoleMode{true, false, false});
    TextOut report(report_text, "\n");
    test_support::FixedClock clock;
    AnalyzerIo io{console, report, 'C', clock};
    Session session;
    loads_dialogue(io, model, session);
    ASSERT_EQ(model.load_count, 1);
    EXPECT_EQ(model.loads[1].order, c.order);
    const Complex z = load_impedance(model, constants, 1);
    // Single-precision sums of terms up to w^3 (about 8.5e4): 1e-5 relative.
    const double scale = std::max(1.0, std::hypot(c.re, c.im));
    EXPECT_NEAR(z.re, c.re, 1e-5 * scale);
    EXPECT_NEAR(z.im, c.im, 1e-5 * scale);
  }
}

TEST_F(MatrixFill, LoadWhoseImpedanceIsNotFiniteIsNamed) {
  Model model = build_model(constants, 7, 1, {WireDescription{4, {0, 0, 0}, {0, 0, 10}, 0.002f}});
  model.sparam_loads = 'Y';
  model.load_count = 2;
  for (int l = 1; l <= 2; ++l) {
    model.loads[l].pulse = 2;
    model.loads[l].order = 1;
    model.loads[l].coefficient[1][0] = 50;
    model.loads[l].coefficient[2][0] = 1;
  }
  EXPECT_EQ(first_unusable_load(model, constants), 0);
  // Load 2: D(s) = 0, an order-0 load entered as the pair 50, 0.
  model.loads[2].coefficient[2][0] = 0;
  EXPECT_EQ(first_unusable_load(model, constants), 2);
  // Load 1: coefficients whose products overflow.
  model.loads[1].coefficient[1][1] = 3E38f;
  model.loads[1].coefficient[2][1] = 3E38f;
  EXPECT_EQ(first_unusable_load(model, constants), 1);
  // Lumped loads are always finite.
  model.sparam_loads = 'N';
  EXPECT_EQ(first_unusable_load(model, constants), 0);
}

TEST_F(MatrixFill, SourceOnAGroundPulseDoublesTheRightHandSide) {
  Model model =
      build_model(constants, 100, -1, {WireDescription{4, {0, 0, 0}, {0, 0, 0.8f}, 0.002f}});
  model.source_count = 2;
  model.sources[1] = {1, 1, 0.5f};
  model.sources[2] = {3, 1, 0.5f};
  std::array<Real, kMaxPulses + 1> re{}, im{};
  source_vector(model, re, im);
  // V = 1 + j0.5 enters as -j V = 0.5 - j in the matrix's normalisation
  // (its size is checked through the input impedance), the ground pulse's
  // twice (doubling is exact in binary floating point).
  EXPECT_GT(re[3], 0.0f);
  EXPECT_TRUE(is_close(im[3] / re[3], -1 / 0.5, kFewRoundings));
  EXPECT_EQ(re[1], 2 * re[3]);
  EXPECT_EQ(im[1], 2 * im[3]);
  EXPECT_EQ(re[2], 0.0f);
}

}  // namespace
}  // namespace vorelix::analyzer
