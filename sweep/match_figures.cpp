/*
 * Converts a source's R + jX into |Z|, its phase, |G|, SWR and return loss for a line of impedance
 * z0.
 */
#include "sweep/match_figures.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace vorelix::sweep {

MatchFigures match_figures(double r, double x, double z0) {
  MatchFigures m;
  m.z_magnitude = std::hypot(r, x);
  m.z_phase_deg = std::atan2(x, r) * 180.0 / std::numbers::pi;
  m.reflection = std::hypot(r - z0, x) / std::hypot(r + z0, x);
  const double infinity = std::numeric_limits<double>::infinity();
  m.swr = m.reflection < 1 ? (1 + m.reflection) / (1 - m.reflection) : infinity;
  // A perfect match, for example R = 50, X = 0 and z0 = 50, gives |G| = 0 and so an infinite
  // return loss rather than a log of zero.
  m.return_loss_db = m.reflection > 0 ? -20.0 * std::log10(m.reflection) : infinity;
  return m;
}

}  // namespace vorelix::sweep
