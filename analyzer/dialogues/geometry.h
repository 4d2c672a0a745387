// The geometry dialogue: wires from the keyboard or the geometry deck, their
// junctions, segmentation into pulses and points, and the geometry report;
// it ends with the sources and loads dialogues.
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/dialogues/geometry_deck.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"

namespace vorelix::analyzer {

// The dialogue proper, from the wire-count question (start-up).
void geometry_dialogue(AnalyzerIo& io, Model& model, Session& session, const Constants& constants,
                       GeometryDeck& deck);

// Menu G: the environment dialogue without its warning, then the dialogue.
void geometry_command(AnalyzerIo& io, Model& model, Session& session, const Constants& constants,
                      GeometryDeck& deck);

}  // namespace vorelix::analyzer
