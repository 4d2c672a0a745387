/*
 * Defines the geometry dialogue and command; both bodies leave their arguments unchanged.
 */
#include "analyzer/model/geometry.h"

namespace vorelix {

void geometry_dialogue(AnalyzerIo&, Model&, const Constants&, GeometryDeck&) {}
void geometry_command(AnalyzerIo&, Model&, const Constants&, GeometryDeck&) {}

}  // namespace vorelix
