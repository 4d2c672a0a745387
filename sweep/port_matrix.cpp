/*
 * Treats an antenna's sources as the ports of a network. sources_sharing_a_pulse finds the first
 * two sources on one pulse. port_admittances reuses the frequency's factored matrix, driving each
 * source with 1 V in turn while the others get 0 V, and reads every source's pulse current into
 * one column of Y. scattering_from_admittance then turns Y into S for a reference impedance by
 * Gauss-Jordan inversion of I + z0 Y.
 */
#include "sweep/port_matrix.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "analyzer/solver/factor_solve.h"

namespace vorelix::sweep {
using namespace analyzer;

namespace {

// Pulse numbers are stored as Real, so they are rounded to the nearest whole number before being
// compared or used as an index.
int pulse_of(const Source& source) { return static_cast<int>(std::lround(source.pulse)); }

bool finite(const std::complex<double>& value) {
  return std::isfinite(value.real()) && std::isfinite(value.imag());
}

}  // namespace

SourcePair sources_sharing_a_pulse(const Model& model) {
  for (int a = 1; a <= model.source_count; ++a) {
    for (int b = a + 1; b <= model.source_count; ++b) {
      // Pairs are checked in order of a and then b, and the first match is returned. The default
      // {0, 0} means there is none, since sources are numbered from 1.
      if (pulse_of(model.sources[a]) == pulse_of(model.sources[b])) return {a, b};
    }
  }
  return {};
}

std::vector<Complex> port_admittances(Model& model, const Solution& solution) {
  const int n = model.source_count;
  // The sources are copied and restored after the loop, including when the loop stops early on a
  // non-finite current.
  const auto kept = model.sources;
  std::vector<Complex> y(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  std::array<Real, kMaxPulses + 1> re{}, im{};
  bool usable = true;
  for (int j = 1; j <= n && usable; ++j) {
    for (int s = 1; s <= n; ++s) {
      model.sources[s].voltage_re = s == j ? 1.0f : 0.0f;
      model.sources[s].voltage_im = 0;
    }
    // re and im are indexed by pulse number from 1. solve_factored overwrites them in place with
    // the pulse currents.
    source_vector(model, re, im);
    solve_factored(solution.matrix, solution.pivot_row, model.pulse_count, re, im);
    for (int i = 1; i <= n; ++i) {
      const int p = pulse_of(model.sources[i]);
      // The sources dialogue never stores a pulse out of range.
      const Complex current = p >= 1 && p <= model.pulse_count ? Complex{re[p], im[p]} : Complex{};
      if (!std::isfinite(current.re) || !std::isfinite(current.im)) usable = false;
      // Entry (i, j) is at (i - 1) * n + j - 1. For example, with n = 2, i = 2 and j = 1 it is at
      // 2.
      y[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) +
        static_cast<std::size_t>(j - 1)] = current;
    }
  }
  model.sources = kept;
  if (!usable) y.clear();
  return y;
}

std::optional<std::vector<std::complex<double>>> scattering_from_admittance(
    const std::vector<Complex>& y, int n, double z0) {
  using C = std::complex<double>;
  const auto size = static_cast<std::size_t>(n);
  auto at = [size](std::vector<C>& m, std::size_t r, std::size_t c) -> C& {
    return m[r * size + c];
  };
  // a = I + z0 Y is inverted by Gauss-Jordan elimination with partial
  // pivoting; b = I - z0 Y.
  std::vector<C> a(size * size), b(size * size), inverse(size * size);
  for (std::size_t r = 0; r < size; ++r) {
    for (std::size_t c = 0; c < size; ++c) {
      const Complex& e = y[r * size + c];
      const C scaled = z0 * C(static_cast<double>(e.re), static_cast<double>(e.im));
      const double unit = r == c ? 1.0 : 0.0;
      at(a, r, c) = unit + scaled;
      at(b, r, c) = unit - scaled;
      at(inverse, r, c) = unit;
    }
  }
  for (std::size_t k = 0; k < size; ++k) {
    std::size_t pivot = k;
    for (std::size_t r = k + 1; r < size; ++r) {
      // The pivot is the row with the largest magnitude in column k, from row k down.
      if (std::abs(at(a, r, k)) > std::abs(at(a, pivot, k))) pivot = r;
    }
    // Written as a negation so that a NaN pivot is refused as well as a zero one.
    if (!(std::abs(at(a, pivot, k)) > 0)) return std::nullopt;
    for (std::size_t c = 0; c < size; ++c) {
      std::swap(at(a, k, c), at(a, pivot, c));
      std::swap(at(inverse, k, c), at(inverse, pivot, c));
    }
    const C d = at(a, k, k);
    for (std::size_t c = 0; c < size; ++c) {
      at(a, k, c) /= d;
      at(inverse, k, c) /= d;
    }
    for (std::size_t r = 0; r < size; ++r) {
      if (r == k) continue;
      const C factor = at(a, r, k);
      // Rows whose entry in column k is already zero need no elimination.
      if (factor == C(0)) continue;
      for (std::size_t c = 0; c < size; ++c) {
        at(a, r, c) -= factor * at(a, k, c);
        at(inverse, r, c) -= factor * at(inverse, k, c);
      }
    }
  }
  // S is b times the inverse. With n = 0 the result is an empty matrix.
  std::vector<C> s(size * size);
  for (std::size_t r = 0; r < size; ++r) {
    for (std::size_t c = 0; c < size; ++c) {
      C sum = 0;
      for (std::size_t k = 0; k < size; ++k) sum += at(b, r, k) * at(inverse, k, c);
      // Any non-finite product makes the whole result nothing.
      if (!finite(sum)) return std::nullopt;
      s[r * size + c] = sum;
    }
  }
  return s;
}

}  // namespace vorelix::sweep
