#include "sweep/match_figures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorelix::sweep {
namespace {

// Closed forms: |G| = |Z - z0| / |Z + z0|, SWR = (1 + |G|) / (1 - |G|),
// RL = -20 log10 |G|.
TEST(MatchFigures, StandingWaveRatioAndReturnLossOfKnownLoads) {
  struct Case {
    double r, x, z0;
    double magnitude, phase, swr, return_loss;
  };
  const double third_db = 20 * std::log10(3.0);  // |G| = 1/3
  const Case cases[] = {
      {100, 0, 50, 100, 0, 2, third_db},
      {25, 0, 50, 25, 0, 2, third_db},
      {300, 0, 75, 300, 0, 4, 20 * std::log10(5.0 / 3.0)},
      // |G| = 50 / |100 + j50| = 1/sqrt(5)
      {50, 50, 50, std::sqrt(5000.0), 45, (std::sqrt(5.0) + 1) / (std::sqrt(5.0) - 1),
       10 * std::log10(5.0)},
      {50, -50, 50, std::sqrt(5000.0), -45, (std::sqrt(5.0) + 1) / (std::sqrt(5.0) - 1),
       10 * std::log10(5.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << "+j" << c.x << " on " << c.z0);
    const MatchFigures m = match_figures(c.r, c.x, c.z0);
    // Double-precision arithmetic on a handful of operations.
    EXPECT_NEAR(m.z_magnitude, c.magnitude, 1e-12 * c.magnitude);
    EXPECT_NEAR(m.z_phase_deg, c.phase, 1e-12);
    EXPECT_NEAR(m.swr, c.swr, 1e-12 * c.swr);
    EXPECT_NEAR(m.return_loss_db, c.return_loss, 1e-12 * c.return_loss);
  }
}

TEST(MatchFigures, PerfectMatchAndNonPositiveResistance) {
  const MatchFigures match = match_figures(50, 0, 50);
  EXPECT_EQ(match.swr, 1);
  EXPECT_TRUE(std::isinf(match.return_loss_db));
  // |G| = 1 for a pure reactance, above 1 for a negative resistance.
  EXPECT_TRUE(std::isinf(match_figures(0, 30, 50).swr));
  EXPECT_TRUE(std::isinf(match_figures(-10, 0, 50).swr));
  EXPECT_LT(match_figures(-10, 0, 50).return_loss_db, 0);
}

}  // namespace
}  // namespace vorelix::sweep
