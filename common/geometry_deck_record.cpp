/*
 * Reads and writes the fields of one 30-byte geometry deck record. The integer at offset 0 is
 * stored low byte first, and each real goes through to_mbf and from_mbf to its 4-byte form. Real
 * offsets are checked only by assert.
 */
#include "common/geometry_deck_record.h"

#include <cassert>

#include "common/mbf_real.h"

namespace vorelix::common {

namespace {

[[maybe_unused]] bool is_real_offset(std::size_t offset) {
  // Accepts 2, 6, ..., 26: offset 26 ends at byte 30, while 30 or 4 fail.
  return offset >= 2 && offset + 4 <= kDeckRecordSize && (offset - 2) % 4 == 0;
}

}  // namespace

void DeckRecord::set_integer(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes_[0] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes_[1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t DeckRecord::integer() const {
  // Reassembles low byte first and reinterprets as signed, so FE FF gives 0xFFFE, that is -2.
  const auto bits = static_cast<std::uint16_t>(bytes_[0] | (bytes_[1] << 8));
  return static_cast<std::int16_t>(bits);
}

void DeckRecord::set_real(std::size_t offset, float value) {
  assert(is_real_offset(offset));
  const MbfBytes mbf = to_mbf(value);
  for (std::size_t k = 0; k < mbf.size(); ++k) bytes_[offset + k] = mbf[k];
}

float DeckRecord::real(std::size_t offset) const {
  assert(is_real_offset(offset));
  return from_mbf({bytes_[offset], bytes_[offset + 1], bytes_[offset + 2], bytes_[offset + 3]});
}

}  // namespace vorelix::common
