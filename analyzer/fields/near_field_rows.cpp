#include "analyzer/fields/near_field_rows.h"

namespace vorelix {

NearFieldRow near_field_row(const Model& model, const Constants& constants,
                            const Solution& solution, const NearFieldSources& sources,
                            FieldKind kind, Real field_scale, Vec3 point) {
  NearFieldRow row;
  row.point = point;
  row.field = kind == FieldKind::electric
                  ? near_electric_field(model, constants, solution, sources, point)
                  : near_magnetic_field(model, constants, solution, sources, point);
  for (int axis = 0; axis < 3; ++axis) {
    const Complex c = row.field.component[axis];
    row.parts[axis] = magnitude_phase(constants, c.re, c.im);
  }
  row.peak = field_scale * peak_field(constants, row.parts);
  return row;
}

}  // namespace vorelix
