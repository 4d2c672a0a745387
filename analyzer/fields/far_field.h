// The far field of the solved pulse currents in one direction: the radiation
// sum over both halves of every pulse, with the images of a perfectly or
// finitely conducting ground.
#pragma once

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

struct FarField {
  Complex e_theta;  // volts: the field times the distance, at one metre
  Complex e_phi;
};

// theta from +z and phi from +x towards +y, in degrees.  The propagation
// phase of the distance is not included.  Over a finite ground the media's
// surface impedances must have been filled (fill_surface_impedances).
FarField far_field(const Model& model, const Constants& constants, const Solution& solution,
                   Real theta_deg, Real phi_deg);

}  // namespace vorelix::analyzer
