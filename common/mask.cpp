#include "common/mask.h"

namespace vorelix {

std::size_t format_masked(std::string_view, std::span<const float>, char*) { return 0; }

}  // namespace vorelix
