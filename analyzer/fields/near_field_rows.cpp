/*
 * Builds one near-field grid row. It takes the electric or magnetic field by kind, splits each
 * unscaled component into magnitude and phase, scales the peak, and formats every written number
 * once.
 */
#include "analyzer/fields/near_field_rows.h"

namespace vorelix::analyzer {
using namespace common;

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
  // The peak is found from the unscaled magnitudes and phases and then multiplied by field_scale.
  row.peak = field_scale * peak_field(constants, row.parts);
  row.text.x = free_number(point.x);
  row.text.y = free_number(point.y);
  row.text.z = free_number(point.z);
  for (int axis = 0; axis < 3; ++axis) {
    const Complex value = row.field.component[axis];
    // Real, imaginary and magnitude take field_scale; the phase is formatted as computed.
    row.text.component[axis] = {
        free_number(field_scale * value.re), free_number(field_scale * value.im),
        free_number(field_scale * row.parts[axis].magnitude), free_number(row.parts[axis].phase)};
  }
  row.text.peak = free_number(row.peak);
  return row;
}

}  // namespace vorelix::analyzer
