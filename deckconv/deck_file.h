// The geometry deck as the converter writes it, record by record in place
// (the record layout: common/geometry_deck_record.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/geometry_deck_record.h"

namespace vorelix::deckconv {

inline constexpr const char* kGeometryDeckName = "VORELIX.INP";

// The geometry deck file, opened for writing records in place: an existing
// file is neither emptied nor shortened, so records beyond the last one
// written keep their old contents.
class DeckFile {
 public:
  // Opens `path`, creating it when absent.  Returns false when it cannot.
  bool open(const std::filesystem::path& path);
  // Writes `record` as record `number` (counted from 1) and flushes it.
  // Returns false when the write fails.
  bool write(std::size_t number, const common::DeckRecord& record);
  // Closes the file; returns false when the final flush failed.  Closing a
  // file that is not open does nothing.
  bool close();
  bool is_open() const { return file_.is_open(); }

 private:
  std::fstream file_;
};

}  // namespace vorelix::deckconv
