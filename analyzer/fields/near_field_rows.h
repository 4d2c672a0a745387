// One row of a near-field grid as data: the field point, the three
// components before the power scale, their magnitudes and phases, and the
// scaled peak.  The near-field command computes the rows of a grid on every
// core and then writes the report and result-file lines from them.
#pragma once

#include <array>

#include "analyzer/fields/magnitude_phase.h"
#include "analyzer/fields/near_field.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"
#include "common/free_format.h"

namespace vorelix::analyzer {

struct NearFieldRow {
  Vec3 point;
  FieldVector field;                    // before field_scale
  std::array<MagnitudePhase, 3> parts;  // of the unscaled components
  Real peak = 0;                        // times field_scale
  // The written numbers in free format (each goes to the report and to the
  // file): formatted once, by the thread that computes the row.
  struct Text {
    common::FreeNumber x, y, z;
    // Per component: scaled real, imaginary, magnitude, and the phase.
    std::array<std::array<common::FreeNumber, 4>, 3> component;
    common::FreeNumber peak;
  } text;
};

// Pure: reads the model and the solution only, so rows may be computed on
// several threads at once.
NearFieldRow near_field_row(const Model& model, const Constants& constants,
                            const Solution& solution, const NearFieldSources& sources,
                            FieldKind kind, Real field_scale, Vec3 point);

}  // namespace vorelix::analyzer
