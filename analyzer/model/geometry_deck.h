// The geometry deck VORELIX.INP: fixed 30-byte records, a header with the
// wire count, then one record per wire.  The analyzer only reads it.
#pragma once

#include <cstdio>

#include "analyzer/model/analyzer_io.h"
#include "analyzer/model/model.h"

namespace vorelix {

inline constexpr const char* kGeometryDeckName = "VORELIX.INP";

// The open deck and the position of the next wire record.
class GeometryDeck {
 public:
  GeometryDeck() = default;
  ~GeometryDeck();
  GeometryDeck(const GeometryDeck&) = delete;
  GeometryDeck& operator=(const GeometryDeck&) = delete;

  bool is_open() const { return file_ != nullptr; }
  void close();

  std::FILE* file_ = nullptr;
  long next_record_ = 2;  // record numbers count from 1; 1 is the header
};

// Start-up: opens the deck (creating it empty when absent), reads its header
// into wire_count and sets deck_pending when it holds wires.
void open_geometry_deck(AnalyzerIo& io, Model& model, GeometryDeck& deck);

}  // namespace vorelix
