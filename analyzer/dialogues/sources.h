// The sources dialogue: voltage sources on pulses.
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"

namespace vorelix::analyzer {

// Menu X and the end of every geometry dialogue; turns valid currents into a factored matrix.
// Before any geometry has pulses it shows a notice and changes nothing.
void sources_dialogue(AnalyzerIo& io, Model& model, Session& session, const Constants& constants);

}  // namespace vorelix::analyzer
