#include "common/mbf_real.h"

namespace vorelix {

MbfBytes to_mbf(float) { return {}; }
float from_mbf(const MbfBytes&) { return 0; }

}  // namespace vorelix
