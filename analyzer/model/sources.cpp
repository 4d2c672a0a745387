/*
 * Defines the sources dialogue; its body does nothing with its arguments.
 */
#include "analyzer/model/sources.h"

namespace vorelix {

void sources_dialogue(AnalyzerIo&, Model&, const Constants&) {}

}  // namespace vorelix
