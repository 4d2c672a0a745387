// Builds a segmented model without any dialogue, for unit tests of the
// solver and the field code.
#pragma once

#include <vector>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix::test_support {

struct WireDescription {
  analyzer::Real segments;
  analyzer::Vec3 end1;
  analyzer::Vec3 end2;
  analyzer::Real radius;
};

// Frequency (MHz), environment (+1 free space, -1 ground plane, with
// media_count 0 = perfect ground), the wires in order; codes are final (no
// zero code left), sources and loads empty.  Aborts the test on a pulse limit.
analyzer::Model build_model(const analyzer::Constants& constants, analyzer::Real frequency_mhz,
                            analyzer::Real environment, const std::vector<WireDescription>& wires);

}  // namespace vorelix::test_support
