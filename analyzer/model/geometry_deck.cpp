/*
 * Owns the deck's file handle and closes it when the deck is destroyed.
 */
#include "analyzer/model/geometry_deck.h"

namespace vorelix {

GeometryDeck::~GeometryDeck() { close(); }
void GeometryDeck::close() {
  if (file_ != nullptr) std::fclose(file_);
  // Clearing the handle lets the destructor run after an explicit close without a second fclose.
  file_ = nullptr;
}
void open_geometry_deck(AnalyzerIo&, Model&, GeometryDeck&) {}

}  // namespace vorelix
