#include "support/model_builder.h"

#include <cstdlib>

namespace vorelix::testing {

// Replaced by the real builder once the segmentation exists.
Model build_model(const Constants&, Real, Real, const std::vector<WireSpec>&) { std::abort(); }

}  // namespace vorelix::testing
