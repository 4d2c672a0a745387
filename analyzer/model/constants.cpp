/*
 * Builds the constants once: pi comes from atan, the degree-to-radian factor is derived from that
 * pi, and both tables are filled in place before the value is returned to the caller.
 */
#include "analyzer/model/constants.h"

#include <cmath>

namespace vorelix::analyzer {

Constants make_constants() {
  Constants c;
  // Set first, because deg_to_rad below divides this single-precision pi rather than a typed
  // value.
  c.pi = 4.0f * std::atan(1.0f);
  c.deg_to_rad = c.pi / 180.0f;
  c.far_field_constant = 29.9792213f;
  // Standard Gauss-Legendre nodes and weights on [-1, 1], halved.
  c.quadrature = {0.0f,         0.288675135f, 0.5f,         0.430568156f, 0.173927423f,
                  0.169990522f, 0.326072577f, 0.480144928f, 0.050614268f, 0.398333239f,
                  0.111190517f, 0.262766205f, 0.156853323f, 0.091717321f, 0.181341892f};
  c.elliptic = {1.38629436112f, 0.09666344259f, 0.03590092383f, 0.03742563713f, 0.01451196212f,
                0.5f,           0.12498593597f, 0.06880248576f, 0.03328355346f, 0.00441787012f};
  return c;
}

}  // namespace vorelix::analyzer
