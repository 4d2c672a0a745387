// One record of the geometry deck, the layout shared by the converter that
// writes the deck and the analyzer that reads it: fixed 30-byte records,
// record 1 the header (the wire count at offset 0), record w + 1 wire w.  A
// 16-bit little-endian integer at offset 0 (the wire count or the segment
// count), then seven 4-byte reals at offsets 2 to 26 (end one x, y, z, end
// two x, y, z, radius).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorelix::common {

inline constexpr std::size_t kDeckRecordSize = 30;

class DeckRecord {
 public:
  using Bytes = std::array<std::uint8_t, kDeckRecordSize>;

  DeckRecord() = default;  // 30 zero bytes
  explicit DeckRecord(const Bytes& bytes) : bytes_(bytes) {}

  void set_integer(std::int16_t value);  // offset 0
  std::int16_t integer() const;
  void set_real(std::size_t offset, float value);  // offsets 2, 6, ..., 26
  float real(std::size_t offset) const;

  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_{};
};

}  // namespace vorelix::common
