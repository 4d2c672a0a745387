// The environment dialogue: free space or a ground plane, its media, their
// boundaries and heights, and the radial screen.
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// The dialogue proper (start-up, and the start of every geometry command).
void environment_dialogue(AnalyzerIo& io, Model& model);

// Menu E: the warning to redo the geometry, then the dialogue.
void environment_command(AnalyzerIo& io, Model& model);

}  // namespace vorelix::analyzer
