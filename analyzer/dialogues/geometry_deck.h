// The geometry deck VORELIX.INP: fixed 30-byte records, a header with the
// wire count, then one record per wire.  The analyzer only reads it.
#pragma once

#include <cstdio>

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"
#include "common/reserved_files.h"

namespace vorelix::analyzer {

inline constexpr const char* kGeometryDeckName = common::kGeometryDeckFile;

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
// into wire_count and sets the session's deck_pending when it holds wires.  A header count
// above 50 is refused with a message on the console and a negative one
// counts as no deck; both leave wire_count 0 and the geometry to the
// keyboard.  Throws FatalFileError when the deck can be neither opened nor
// created.
void open_geometry_deck(AnalyzerIo& io, Model& model, Session& session, GeometryDeck& deck);

// One wire as entered: its number of segments (as typed) and its two ends.
struct WireEntry {
  Real segment_count = 0;
  Vec3 end1;
  Vec3 end2;
};

// Reads the next wire record for wire w: stores its radius, handles negative
// z values over a ground plane (the abort-or-convert question), writes the
// wire's number to the report and returns the entry, ready for the
// connection search.  Throws QuitProgram, after its console message, for a
// wire of zero length, a segment count below 1 or a radius not above 0, and
// for the answer A.
WireEntry read_deck_wire(AnalyzerIo& io, Model& model, Session& session, GeometryDeck& deck,
                         int wire);

}  // namespace vorelix::analyzer
