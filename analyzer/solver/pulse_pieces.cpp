#include "analyzer/solver/pulse_pieces.h"

namespace vorelix {

Complex psi_segment(const Model&, const Constants&, Real, Real, Real, int, int, int, int) { return {}; }
Complex psi_half(const Model&, const Constants&, Real, Real, Real, int, int, int, int) { return {}; }
Complex psi_field_segment(const Model&, const Constants&, Vec3, Vec3, Real, int, int, int, int) { return {}; }
Complex psi_field_half_before(const Model&, const Constants&, Vec3, Real, int, int, int) { return {}; }
Complex psi_field_half_after(const Model&, const Constants&, Vec3, int, Real, int, int) { return {}; }

}  // namespace vorelix
