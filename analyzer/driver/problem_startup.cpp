/*
 * Runs the start-up dialogues in a fixed order: frequency, environment, the geometry deck header,
 * then geometry, so the deck is open before the geometry dialogue uses it.
 */
#include "analyzer/driver/problem_startup.h"

#include "analyzer/dialogues/environment.h"
#include "analyzer/dialogues/frequency.h"
#include "analyzer/dialogues/geometry.h"

namespace vorelix::analyzer {

void define_problem(AnalyzerIo& io, Model& model, Session& session, const Constants& constants,
                    GeometryDeck& deck) {
  frequency_dialogue(io, model, session, constants);
  environment_dialogue(io, model);
  open_geometry_deck(io, model, session, deck);
  geometry_dialogue(io, model, session, constants, deck);
}

}  // namespace vorelix::analyzer
