// The current magnitude at the nodes of each wire (end one, the points
// between segments, end two), from the solved pulse currents or from a
// currents result file of the analyzer, for colouring the picture.
#pragma once

#include <string>
#include <vector>

#include "analyzer/model/model.h"

namespace vorelix::inspect {

// [w][k]: wire w (1 to wire_count), node k (0 to the wire's segment count);
// entry 0 is empty.
using NodeCurrents = std::vector<std::vector<double>>;

// From pulse current magnitudes (index 1 to pulse_count): a pulse's current
// at the node it is centred on, 0 at a free end.
NodeCurrents nodes_from_pulses(const analyzer::Model& model, const std::vector<double>& pulses);

// Reads the currents result file `name` with the post-processor's loader.
// Its rows of a wire are the wire's nodes in order.  Throws InspectError
// (exit 1) when the file cannot be read, is not a currents file, or is for
// another antenna (another wire count, or a wire with another number of
// rows than it has nodes).
NodeCurrents nodes_from_file(const analyzer::Model& model, const std::string& name);

}  // namespace vorelix::inspect
