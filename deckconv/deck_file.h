// The geometry deck as the converter writes it: fixed 30-byte records, record
// 1 the header, record w + 1 wire w.  A 16-bit little-endian integer at offset
// 0, seven 4-byte reals at offsets 2 to 26.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace vorelix::deckconv {

inline constexpr std::size_t kDeckRecordSize = 30;
inline constexpr const char* kGeometryDeckName = "VORELIX.INP";

// One record, built field by field; starts as 30 zero bytes.
class DeckRecord {
 public:
  void set_integer(std::int16_t value);            // offset 0
  void set_real(std::size_t offset, float value);  // offsets 2, 6, ..., 26
  const std::array<std::uint8_t, kDeckRecordSize>& bytes() const { return bytes_; }

 private:
  std::array<std::uint8_t, kDeckRecordSize> bytes_{};
};

// The geometry deck file, opened for writing records in place: an existing
// file is neither emptied nor shortened, so records beyond the last one
// written keep their old contents.
class DeckFile {
 public:
  // Opens `path`, creating it when absent.  Returns false when it cannot.
  bool open(const std::filesystem::path& path);
  // Writes `record` as record `number` (counted from 1) and flushes it.
  // Returns false when the write fails.
  bool write(std::size_t number, const DeckRecord& record);
  // Closes the file; returns false when the final flush failed.  Closing a
  // file that is not open does nothing.
  bool close();
  bool is_open() const { return file_.is_open(); }

 private:
  std::fstream file_;
};

}  // namespace vorelix::deckconv
