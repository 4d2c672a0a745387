// The far field of the solved pulse currents in one direction: the radiation
// sum over both halves of every pulse, with the images of a perfectly or
// finitely conducting ground.
#pragma once

#include <array>

#include "analyzer/fields/ground_reflection.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

struct FarField {
  Complex e_theta;  // volts: the field times the distance, at one metre
  Complex e_phi;
};

// theta from +z and phi from +x towards +y, in degrees.  The propagation
// phase of the distance is not included.
FarField far_field(const Model& model, const Constants& constants, const Solution& solution,
                   Real theta_deg, Real phi_deg);

// What every direction of a pattern shares, found once from the model: for
// each pulse its centre and the halves that radiate (the half of a ground
// pulse that is its own segment's image is left out), each with its wire's
// direction and its factor f = sign * segment length * k / 2.
struct FarFieldSources {
  struct Half {
    Real dir_x = 0, dir_y = 0, dir_z = 0;
    Real f = 0;
  };
  struct PulseSource {
    Real x = 0, y = 0, z = 0;  // the centre point
    bool ground = false;       // a ground pulse: its image is part of it
    int half_count = 0;
    std::array<Half, 2> half;
  };
  int pulse_count = 0;
  std::array<PulseSource, kMaxPulses + 1> pulses;  // from 1
  SurfaceImpedances surface_impedances;            // over a finite ground
};

FarFieldSources far_field_sources(const Model& model, const Constants& constants);

// far_field for many directions of one model: the sources found once.
FarField far_field(const Model& model, const Constants& constants, const Solution& solution,
                   const FarFieldSources& sources, Real theta_deg, Real phi_deg);

}  // namespace vorelix::analyzer
