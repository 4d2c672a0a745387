#include "analyzer/solver/factor_solve.h"

#include <cmath>
#include <utility>

namespace vorelix::analyzer {

namespace {

// A complex element whose squared magnitude overflows although the element
// is finite: a load of some 1E19 ohms or more, the usual model of an open
// circuit.  Dividing by it through its squared magnitude would give 0 / inf
// or inf / inf; scaled by its larger part first, the quotient comes out
// right (near 0: the pulse of an open circuit carries no current).
struct ScaledElement {
  Real re, im, squared, scale;
};

ScaledElement scaled(Real re, Real im) {
  const Real scale = std::fmax(std::fabs(re), std::fabs(im));
  const Real a = re / scale;
  const Real b = im / scale;
  return {a, b, a * a + b * b, scale};
}

// Whether the element is a usable divisor: not zero (its squared magnitude
// is not 0) and finite itself.
bool usable_pivot(Real re, Real im, Real squared) {
  return squared != 0 && std::isfinite(re) && std::isfinite(im);
}

}  // namespace

FactorResult factor_matrix(ImpedanceMatrix& matrix, std::array<Real, kMaxPulses + 1>& pivot_row,
                           int n, const StepProgress& progress) {
  auto& zr = matrix.matrix_re;
  auto& zi = matrix.matrix_im;
  const Real nr = static_cast<Real>(n);
  const Real total = (nr - 1.0f) * (2.0f * nr - 1.0f) * nr;
  for (int k = 1; k <= n - 1; ++k) {
    Real best = zr[k][k] * zr[k][k] + zi[k][k] * zi[k][k];
    int p = k;
    for (int i = k + 1; i <= n; ++i) {
      const Real m = zr[i][k] * zr[i][k] + zi[i][k] * zi[i][k];
      if (m >= best) {  // a tie goes to the later row
        p = i;
        best = m;
      }
    }
    // An overflow in the fill or in an earlier step leaves no usable pivot
    // either; a finite element whose square overflows is usable.
    if (!usable_pivot(zr[p][k], zi[p][k], best)) return {true, k};
    if (p != k) {
      for (int j = 1; j <= n; ++j) {
        std::swap(zr[k][j], zr[p][j]);
        std::swap(zi[k][j], zi[p][j]);
      }
    }
    pivot_row[k] = static_cast<Real>(p);
    const bool overflows = !std::isfinite(best);
    const ScaledElement pivot = overflows ? scaled(zr[k][k], zi[k][k]) : ScaledElement{};
    for (int i = k + 1; i <= n; ++i) {
      Real m_re, m_im;
      if (overflows) {
        m_re = (zr[i][k] * pivot.re + zi[i][k] * pivot.im) / pivot.squared / pivot.scale;
        m_im = (zi[i][k] * pivot.re - zr[i][k] * pivot.im) / pivot.squared / pivot.scale;
      } else {
        m_re = (zr[i][k] * zr[k][k] + zi[i][k] * zi[k][k]) / best;
        m_im = (zi[i][k] * zr[k][k] - zr[i][k] * zi[k][k]) / best;
      }
      zr[i][k] = m_re;
      zi[i][k] = m_im;
      for (int j = k + 1; j <= n; ++j) {
        zr[i][j] = zr[i][j] + zi[k][j] * m_im - zr[k][j] * m_re;
        zi[i][j] = zi[i][j] - zi[k][j] * m_re - zr[k][j] * m_im;
      }
    }
    if (progress) {
      const Real r = static_cast<Real>(n - k);
      progress(1.0f - ((r - 1.0f) * (2.0f * r - 1.0f) * r) / total);
    }
  }
  if (n >= 1) {
    const Real last = zr[n][n] * zr[n][n] + zi[n][n] * zi[n][n];
    if (!usable_pivot(zr[n][n], zi[n][n], last)) return {true, n};
  }
  return {};
}

void solve_factored(const ImpedanceMatrix& matrix,
                    const std::array<Real, kMaxPulses + 1>& pivot_row, int n,
                    std::array<Real, kMaxPulses + 1>& re, std::array<Real, kMaxPulses + 1>& im) {
  const auto& zr = matrix.matrix_re;
  const auto& zi = matrix.matrix_im;
  for (int k = 1; k <= n - 1; ++k) {
    const int q = static_cast<int>(std::lround(pivot_row[k]));
    if (q != k) {
      std::swap(re[k], re[q]);
      std::swap(im[k], im[q]);
    }
  }
  for (int i = 2; i <= n; ++i) {
    Real sum_re = 0, sum_im = 0;
    for (int j = 1; j <= i - 1; ++j) {
      sum_re = sum_re + (zr[i][j] * re[j] - zi[i][j] * im[j]);
      sum_im = sum_im + (zr[i][j] * im[j] + zi[i][j] * re[j]);
    }
    re[i] = re[i] - sum_re;
    im[i] = im[i] - sum_im;
  }
  for (int i = n; i >= 1; --i) {
    Real sum_re = 0, sum_im = 0;
    for (int j = i + 1; j <= n; ++j) {
      sum_re = sum_re + (zr[i][j] * re[j] - zi[i][j] * im[j]);
      sum_im = sum_im + (zr[i][j] * im[j] + zi[i][j] * re[j]);
    }
    const Real t_re = re[i] - sum_re;
    const Real t_im = im[i] - sum_im;
    const Real mag = zr[i][i] * zr[i][i] + zi[i][i] * zi[i][i];
    if (std::isfinite(mag)) {
      re[i] = (zr[i][i] * t_re + zi[i][i] * t_im) / mag;
      im[i] = (zr[i][i] * t_im - zi[i][i] * t_re) / mag;
    } else {
      const ScaledElement d = scaled(zr[i][i], zi[i][i]);
      re[i] = (d.re * t_re + d.im * t_im) / d.squared / d.scale;
      im[i] = (d.re * t_im - d.im * t_re) / d.squared / d.scale;
    }
  }
}

void source_vector(const Model& model, std::array<Real, kMaxPulses + 1>& re,
                   std::array<Real, kMaxPulses + 1>& im) {
  for (int p = 1; p <= model.pulse_count; ++p) {
    re[p] = 0;
    im[p] = 0;
  }
  for (int s = 1; s <= model.source_count; ++s) {
    const Source& source = model.sources[s];
    const int p = static_cast<int>(std::lround(source.pulse));
    if (p < 1 || p > model.pulse_count) continue;  // the sources dialogue never stores one
    const Real f = (is_ground_pulse(model, p) ? 2.0f : 1.0f) / model.impedance_scale;
    re[p] = f * source.voltage_im;
    im[p] = -(f * source.voltage_re);
  }
}

}  // namespace vorelix::analyzer
