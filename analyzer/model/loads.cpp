/*
 * Defines the loads dialogue, whose body leaves the I/O and model unchanged.
 */
#include "analyzer/model/loads.h"

namespace vorelix {

void loads_dialogue(AnalyzerIo&, Model&) {}

}  // namespace vorelix
