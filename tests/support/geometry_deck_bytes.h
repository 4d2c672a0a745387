// The bytes of a geometry deck (VORELIX.INP) for tests that start the
// analyzer on one: 30-byte records, the first holding the wire count in its
// first two bytes, then one record a wire: the segment count as a 16-bit
// integer, low byte first, and the two ends and the radius as 4-byte reals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/mbf_real.h"

namespace vorelix::test_support {

// One wire record: the segment count, end one, end two and the radius.
struct DeckWire {
  std::int16_t segments;
  float x1, y1, z1, x2, y2, z2, radius;
};

inline void put_integer(std::string& bytes, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  bytes.push_back(static_cast<char>(u & 0xFF));
  bytes.push_back(static_cast<char>(u >> 8));
}

inline void put_mbf(std::string& bytes, const common::MbfBytes& real) {
  for (const std::uint8_t b : real) bytes.push_back(static_cast<char>(b));
}

// The header record holds `header_count` (which need not be the number of
// wires that follow) and 28 zero bytes.
inline std::string deck_bytes(std::int16_t header_count, const std::vector<DeckWire>& wires) {
  std::string bytes;
  put_integer(bytes, header_count);
  bytes.append(28, '\0');
  for (const DeckWire& w : wires) {
    put_integer(bytes, w.segments);
    for (const float v : {w.x1, w.y1, w.z1, w.x2, w.y2, w.z2, w.radius}) {
      put_mbf(bytes, common::to_mbf(v));
    }
  }
  return bytes;
}

// Where the bytes of wire `wire`'s z2 (1 for the first wire) lie in the deck.
inline std::size_t deck_z2_offset(int wire) {
  return 30 * static_cast<std::size_t>(wire) + 2 + 5 * 4;
}

}  // namespace vorelix::test_support
