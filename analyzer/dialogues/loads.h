// The loads dialogue: lumped R + jX loads or S-parameter loads on pulses.
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"

namespace vorelix::analyzer {

// Menu L and the end of every geometry dialogue; marks the matrix stale.
// Before any geometry has pulses it shows a notice and asks nothing.
void loads_dialogue(AnalyzerIo& io, Model& model, Session& session);

}  // namespace vorelix::analyzer
