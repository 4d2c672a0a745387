// The factorization and solution: a manufactured solution, the pivot rule
// with its tie, a single pulse, progress fractions, and zero or non-finite
// pivots.
#include "analyzer/solver/factor_solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "support/closeness.h"

namespace vorelix::analyzer {
namespace {

using Vector = std::array<Real, kMaxPulses + 1>;

void set(ImpedanceMatrix& m, int i, int j, std::complex<double> z) {
  m.matrix_re[i][j] = static_cast<Real>(z.real());
  m.matrix_im[i][j] = static_cast<Real>(z.imag());
}

std::complex<double> at(const ImpedanceMatrix& m, int i, int j) {
  return {m.matrix_re[i][j], m.matrix_im[i][j]};
}

TEST(FactorSolve, RecoversAManufacturedSolution) {
  // A dense, non-symmetric, well-conditioned matrix whose largest entries
  // are not on the diagonal, so that rows are interchanged.
  for (int n : {2, 7, 50}) {
    ImpedanceMatrix a;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        const double phase = 0.37 * i * i + 1.3 * j;
        set(a, i, j, std::polar(1.0 / (1 + std::abs(i - j)), phase));
      }
      set(a, i, (i % n) + 1, std::complex<double>(2.5 + 0.1 * i, -1.5));
    }
    std::vector<std::complex<double>> x(n + 1);
    for (int j = 1; j <= n; ++j) x[j] = {std::sin(0.7 * j), 0.5 - 0.03 * j};
    Vector re{}, im{};
    for (int i = 1; i <= n; ++i) {
      std::complex<double> b = 0;
      for (int j = 1; j <= n; ++j) b += at(a, i, j) * x[j];
      re[i] = static_cast<Real>(b.real());
      im[i] = static_cast<Real>(b.imag());
    }
    ImpedanceMatrix lu = a;
    Vector pivots{};
    ASSERT_FALSE(factor_matrix(lu, pivots, n).singular);
    bool interchanged = false;
    for (int k = 1; k < n; ++k) interchanged = interchanged || pivots[k] != static_cast<Real>(k);
    EXPECT_TRUE(interchanged) << n;
    solve_factored(lu, pivots, n, re, im);
    // Single precision and a condition number of order ten.
    for (int j = 1; j <= n; ++j) {
      EXPECT_TRUE(test_support::is_close(re[j], x[j].real(), test_support::kLongChain))
          << n << ": " << j;
      EXPECT_TRUE(test_support::is_close(im[j], x[j].imag(), test_support::kLongChain))
          << n << ": " << j;
    }
  }
}

TEST(FactorSolve, PivotTieGoesToTheHigherRow) {
  // Column 1 has magnitude 1 in rows 1, 2 and 3.
  ImpedanceMatrix a;
  set(a, 1, 1, {1, 0});
  set(a, 2, 1, {0, 1});
  set(a, 3, 1, {-1, 0});
  set(a, 1, 2, {1, 0});
  set(a, 2, 2, {3, 0});
  set(a, 3, 2, {0, 2});
  set(a, 1, 3, {0, 0});
  set(a, 2, 3, {1, 1});
  set(a, 3, 3, {5, 0});
  ImpedanceMatrix lu = a;
  Vector pivots{};
  ASSERT_FALSE(factor_matrix(lu, pivots, 3).singular);
  EXPECT_EQ(pivots[1], 3.0f);
  // Row 3 is now the first row of U.
  EXPECT_EQ(lu.matrix_re[1][1], -1.0f);
  EXPECT_EQ(lu.matrix_re[1][3], 5.0f);
}

TEST(FactorSolve, SinglePulseIsDividedByItsOwnElement) {
  ImpedanceMatrix a;
  set(a, 1, 1, {3, -4});
  Vector pivots{};
  int steps = 0;
  ASSERT_FALSE(factor_matrix(a, pivots, 1, [&](Real) { ++steps; }).singular);
  EXPECT_EQ(steps, 0);  // no elimination step, no progress line
  Vector re{}, im{};
  re[1] = 5;
  im[1] = 10;
  solve_factored(a, pivots, 1, re, im);
  // (5 + 10j) / (3 - 4j) = -1 + 2j
  EXPECT_FLOAT_EQ(re[1], -1);
  EXPECT_FLOAT_EQ(im[1], 2);
}

TEST(FactorSolve, ProgressFollowsTheRemainingWork) {
  ImpedanceMatrix a;
  for (int i = 1; i <= 4; ++i) set(a, i, i, {1, 0});
  Vector pivots{};
  std::vector<Real> fractions;
  ASSERT_FALSE(factor_matrix(a, pivots, 4, [&](Real f) { fractions.push_back(f); }).singular);
  // total = 3 * 7 * 4 = 84; remaining order r = 3, 2, 1 leaves 2*5*3, 1*3*2, 0.
  ASSERT_EQ(fractions.size(), 3u);
  EXPECT_FLOAT_EQ(fractions[0], 1 - 30.0f / 84);
  EXPECT_FLOAT_EQ(fractions[1], 1 - 6.0f / 84);
  EXPECT_EQ(fractions[2], 1.0f);
}

TEST(FactorSolve, ZeroPivotOrZeroLastDiagonalIsSingular) {
  ImpedanceMatrix zero_column;  // column 1 entirely zero
  set(zero_column, 1, 2, {1, 0});
  set(zero_column, 2, 2, {2, 0});
  Vector pivots{};
  FactorResult r = factor_matrix(zero_column, pivots, 2);
  EXPECT_TRUE(r.singular);
  EXPECT_EQ(r.zero_pivot_step, 1);

  ImpedanceMatrix rank_one;  // rows equal: the last diagonal becomes 0
  for (int i = 1; i <= 2; ++i) {
    set(rank_one, i, 1, {1, 1});
    set(rank_one, i, 2, {2, -1});
  }
  r = factor_matrix(rank_one, pivots, 2);
  EXPECT_TRUE(r.singular);
  EXPECT_EQ(r.zero_pivot_step, 2);

  ImpedanceMatrix single;
  r = factor_matrix(single, pivots, 1);
  EXPECT_TRUE(r.singular);
  EXPECT_EQ(r.zero_pivot_step, 1);
}

TEST(FactorSolve, PivotOrLastDiagonalThatIsNotFiniteIsSingular) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  for (const Real bad : {inf, nan}) {
    SCOPED_TRACE(bad);
    Vector pivots{};
    ImpedanceMatrix first;  // the bad element is the first pivot
    set(first, 1, 1, {bad, 0});
    set(first, 1, 2, {1, 0});
    set(first, 2, 1, {1, 0});
    set(first, 2, 2, {1, 1});
    FactorResult r = factor_matrix(first, pivots, 2);
    EXPECT_TRUE(r.singular);
    EXPECT_EQ(r.zero_pivot_step, 1);

    ImpedanceMatrix last;  // a regular first step, the bad element last
    set(last, 1, 1, {4, 0});
    set(last, 2, 2, {0, bad});
    r = factor_matrix(last, pivots, 2);
    EXPECT_TRUE(r.singular);
    EXPECT_EQ(r.zero_pivot_step, 2);
  }
}

// A finite element whose square overflows (an open-circuit load of 1E19
// ohms and more) is a pivot like any other: its unknown comes out near 0 and
// the others solve the system without it.
TEST(FactorSolve, FinitePivotWhoseSquareOverflowsDividesToItsOpenCircuitAnswer) {
  for (const double big : {2E19, 1E30, 3E38}) {
    SCOPED_TRACE(big);
    for (const int place : {1, 2, 3}) {  // the first, a middle and the last pivot
      SCOPED_TRACE(place);
      ImpedanceMatrix m;
      const std::complex<double> z[3][3] = {
          {{4, 1}, {1, -2}, {0.5, 0}}, {{1, -2}, {5, 2}, {-1, 1}}, {{0.5, 0}, {-1, 1}, {3, -1}}};
      for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) set(m, i, j, z[i - 1][j - 1]);
      }
      set(m, place, place, z[place - 1][place - 1] + std::complex<double>(big, -big / 3));
      Vector pivots{};
      ASSERT_FALSE(factor_matrix(m, pivots, 3).singular);
      Vector re{0, 1, -2, 0.5}, im{0, 0.5, 1, -1};
      const std::complex<double> b[3] = {{re[1], im[1]}, {re[2], im[2]}, {re[3], im[3]}};
      solve_factored(m, pivots, 3, re, im);
      // The reference: the 2 x 2 system without the open-circuit unknown,
      // solved by Cramer's rule in double precision.
      const int r1 = place == 1 ? 2 : 1;
      const int r2 = place == 3 ? 2 : 3;
      const auto a = [&](int i, int j) { return z[i - 1][j - 1]; };
      const std::complex<double> det = a(r1, r1) * a(r2, r2) - a(r1, r2) * a(r2, r1);
      const std::complex<double> x1 = (b[r1 - 1] * a(r2, r2) - a(r1, r2) * b[r2 - 1]) / det;
      const std::complex<double> x2 = (a(r1, r1) * b[r2 - 1] - b[r1 - 1] * a(r2, r1)) / det;
      EXPECT_TRUE(test_support::is_close(re[r1], x1.real(), test_support::kFewRoundings));
      EXPECT_TRUE(test_support::is_close(im[r1], x1.imag(), test_support::kFewRoundings));
      EXPECT_TRUE(test_support::is_close(re[r2], x2.real(), test_support::kFewRoundings));
      EXPECT_TRUE(test_support::is_close(im[r2], x2.imag(), test_support::kFewRoundings));
      EXPECT_LT(std::hypot(re[place], im[place]), 1E-15);
      EXPECT_TRUE(std::isfinite(re[place]) && std::isfinite(im[place]));
    }
  }
}

}  // namespace
}  // namespace vorelix::analyzer
