/*
 * Defines pattern_command, whose body returns at once without using its arguments.
 */
#include "analyzer/fields/pattern_command.h"

namespace vorelix {

void pattern_command(AnalyzerIo&, Model&, const Constants&, Solution&) {}

}  // namespace vorelix
