// The measurements behind the segment limits of the checks (docs/inspect.md):
// the input impedance of a dipole and of a two-wire junction as the segments
// grow, shrink and thicken, against the converged value or a closed form.
// Run with --gtest_also_run_disabled_tests to print the tables.
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "analyzer/model/constants.h"
#include "analyzer/solver/solve.h"
#include "support/model_builder.h"

namespace vorelix::inspect {
namespace {
using namespace analyzer;
using test_support::WireDescription;

// 299.8 MHz: a wavelength of 1 m.  The source is on `pulse`.
std::complex<double> impedance(const std::vector<WireDescription>& wires, int pulse) {
  const Constants constants = make_constants();
  Model model = test_support::build_model(constants, 299.8f, 1, wires);
  model.source_count = 1;
  model.sources[1] = {static_cast<Real>(pulse), 1, 0};
  auto solution = std::make_unique<Solution>();
  const SolveOutcome outcome = solve(model, constants, *solution);
  const Complex z = outcome.sources.rows[1].impedance;
  return {static_cast<double>(z.re), static_cast<double>(z.im)};
}

// A centre-fed dipole of `length` m, one wire of n (even) segments, fed at its centre pulse.
std::complex<double> dipole(double length, int n, double radius) {
  const auto h = static_cast<Real>(length / 2);
  return impedance({{static_cast<Real>(n), {0, 0, -h}, {0, 0, h}, static_cast<Real>(radius)}},
                   n / 2);
}

// The same dipole as two wires of n segments each joined at the feed.
std::complex<double> joined_dipole(double length, int n, double radius) {
  const auto h = static_cast<Real>(length / 2);
  const auto r = static_cast<Real>(radius);
  const auto s = static_cast<Real>(n);
  return impedance({{s, {0, 0, -h}, {0, 0, 0}, r}, {s, {0, 0, 0}, {0, 0, h}, r}}, n);
}

double error(std::complex<double> z, std::complex<double> reference) {
  return std::abs(z - reference) / std::abs(reference);
}

TEST(SegmentLimits, DISABLED_PrintTables) {
  const double length = 0.5, radius = 0.001;
  std::printf("segment length against wavelength: half-wave dipole, radius 1 mm, lambda 1 m\n");
  const std::complex<double> one_converged = dipole(length, 50, radius);
  const std::complex<double> two_converged = joined_dipole(length, 25, radius);
  std::printf("%6s %10s %22s %8s | %6s %10s %22s %8s\n", "N", "seg/lam", "Z one wire", "error", "N",
              "seg/lam", "Z two wires", "error");
  const int one[] = {4, 6, 8, 10, 12, 16, 20, 30, 40};
  const int two[] = {2, 3, 4, 5, 6, 8, 10, 15, 20};
  for (int i = 0; i < 9; ++i) {
    const auto z1 = dipole(length, one[i], radius);
    const auto z2 = joined_dipole(length, two[i], radius);
    std::printf("%6d %10.4f %10.2f %+10.2fj %7.2f%% | %6d %10.4f %10.2f %+10.2fj %7.2f%%\n", one[i],
                length / one[i], z1.real(), z1.imag(), 100 * error(z1, one_converged), two[i],
                length / 2 / two[i], z2.real(), z2.imag(), 100 * error(z2, two_converged));
  }
  std::printf("converged: %.2f %+.2fj (50 segments), %.2f %+.2fj (2 x 25)\n\n",
              one_converged.real(), one_converged.imag(), two_converged.real(),
              two_converged.imag());

  std::printf(
      "short segments: dipole of 12 segments, radius length/1000, resistance against "
      "20 pi^2 (L/lambda)^2\n");
  std::printf("%10s %10s %12s %12s %8s\n", "L/lam", "seg/lam", "R", "closed form", "ratio");
  for (double l : {0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 5e-4, 2e-4, 1e-4}) {
    const auto z = dipole(l, 12, l / 1000);
    const double closed = 20 * M_PI * M_PI * l * l;
    std::printf("%10.5f %10.6f %12.5g %12.5g %8.3f\n", l, l / 12, z.real(), closed,
                z.real() / closed);
  }

  std::printf(
      "\nsegment length against radius: half-wave dipole, error against the value at "
      "segment length 8 radii or more (the most segments that keep it)\n");
  for (double r : {0.001, 0.0025, 0.005, 0.01}) {
    std::complex<double> reference;
    for (int n = 50; n >= 4; n -= 2) {
      if (length / n >= 8 * r) {
        reference = dipole(length, n, r);
        break;
      }
    }
    std::printf("radius %.4f m: reference %.2f %+.2fj\n", r, reference.real(), reference.imag());
    for (int n : {6, 10, 16, 20, 30, 40, 50}) {
      const auto z = dipole(length, n, r);
      std::printf("  N %3d  seg/radius %7.2f  Z %9.2f %+9.2fj  error %7.2f%%\n", n, length / n / r,
                  z.real(), z.imag(), 100 * error(z, reference));
    }
  }
}

}  // namespace
}  // namespace vorelix::inspect
