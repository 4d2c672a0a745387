#include "analyzer/fields/near_field_command.h"

namespace vorelix {

void near_field_command(AnalyzerIo&, Model&, const Constants&, Solution&) {}

}  // namespace vorelix
