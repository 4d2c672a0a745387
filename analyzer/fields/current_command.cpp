/*
 * Defines current_command as doing nothing with any of its arguments.
 */
#include "analyzer/fields/current_command.h"

namespace vorelix {

void current_command(AnalyzerIo&, Model&, const Constants&, Solution&) {}

}  // namespace vorelix
