// The wire tables built from end points: the connection search (junctions
// with earlier wires and with the ground plane), the segmentation into pulses
// and points, and the final replacement of free-end codes.  No dialogue and
// no printing here; the geometry dialogue prints the tables.
#pragma once

#include <cstdint>

#include "analyzer/model/model.h"

namespace vorelix::analyzer {

struct EndCodes {
  std::int16_t end1_connection = 0;
  std::int16_t end2_connection = 0;
};

// Connection search for wire w (radius already stored): stores the two ends
// in the wire-end table, sets ground_end and the junction tags of w and of
// the earlier wires it joins, and returns the two end codes.
EndCodes connect_wire(Model& model, int wire, Vec3 end1, Vec3 end2);

// The wire's length as the segmentation forms it; 0 when the ends are so
// close that the squares of their differences vanish in single precision.
Real wire_length(Vec3 end1, Vec3 end2);

// Segments wire w after its connection search: direction, segment length,
// pulse range, pulse codes and the wire's run of points.  Returns false, with
// the model untouched, when the pulses would exceed 50: a refused wire's
// pulses are never counted.
bool segment_wire(Model& model, int wire, Vec3 end1, Vec3 end2, Real segment_count, EndCodes codes);

// After the geometry report: every connection code still 0 becomes the
// pulse's own wire.
void replace_free_codes(Model& model);

}  // namespace vorelix::analyzer
