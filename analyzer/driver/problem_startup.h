// The first definition of the problem at start-up, after the banner: the
// frequency, environment, geometry deck header and geometry dialogues, the
// last one ending with the sources and loads dialogues.
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/dialogues/geometry_deck.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"

namespace vorelix::analyzer {

// Runs the dialogues in start-up order.  Throws what they throw: EndOfInput,
// QuitProgram (the geometry deck's fatal conditions), FatalFileError.
void define_problem(AnalyzerIo& io, Model& model, Session& session, const Constants& constants,
                    GeometryDeck& deck);

}  // namespace vorelix::analyzer
