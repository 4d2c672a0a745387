// The checks of an antenna before it is solved: pure functions from the
// model to the list of warnings, in the order the checks run (segments,
// wire pairs, junctions, ground, sources and loads).  No printing here.
#pragma once

#include <vector>

#include "analyzer/model/model.h"
#include "inspect/finding.h"

namespace vorelix::inspect {
using analyzer::Model;

// Segment length against the wavelength and against the radius, per wire.
std::vector<Finding> check_segments(const Model& model);
// Wire pairs: crossings and wires closer than the sum of their radii,
// overlaps, duplicates, an end on another wire's middle, ends close but not
// joined.
std::vector<Finding> check_wire_pairs(const Model& model);
// Junctions: radius and segment-length ratios, too many wires at one point.
std::vector<Finding> check_junctions(const Model& model);
// Ground: wires below or in the ground plane, ends near but not on it, and
// an end at z = 0 meant for a ground that free space does not have.
std::vector<Finding> check_ground(const Model& model);
// Sources and loads on pulses that do not exist, two sources on one pulse,
// the same load on every pulse of a wire.
std::vector<Finding> check_excitation(const Model& model);

// Every check, in the order above.
std::vector<Finding> run_checks(const Model& model);

}  // namespace vorelix::inspect
