/*
 * Defines the environment dialogue and command, whose bodies do nothing with their arguments.
 */
#include "analyzer/model/environment.h"

namespace vorelix {

void environment_dialogue(AnalyzerIo&, Model&) {}
void environment_command(AnalyzerIo&, Model&) {}

}  // namespace vorelix
