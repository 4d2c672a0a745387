#include "deckconv/deck_file.h"

#include <cassert>

#include "common/mbf_real.h"

namespace vorelix::deckconv {
using namespace common;

void DeckRecord::set_integer(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes_[0] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes_[1] = static_cast<std::uint8_t>(bits >> 8);
}

void DeckRecord::set_real(std::size_t offset, float value) {
  assert(offset >= 2 && offset + 4 <= kDeckRecordSize && (offset - 2) % 4 == 0);
  const MbfBytes mbf = to_mbf(value);
  for (std::size_t k = 0; k < mbf.size(); ++k) bytes_[offset + k] = mbf[k];
}

bool DeckFile::open(const std::filesystem::path& path) {
  constexpr auto update = std::ios::in | std::ios::out | std::ios::binary;
  file_.open(path, update);
  if (!file_.is_open()) {
    // Absent: create it empty, then reopen for update.
    std::ofstream create(path, std::ios::binary);
    if (!create.is_open()) return false;
    create.close();
    file_.clear();
    file_.open(path, update);
  }
  return file_.is_open();
}

bool DeckFile::write(std::size_t number, const DeckRecord& record) {
  assert(number >= 1);
  if (!file_.is_open()) return false;
  file_.seekp(static_cast<std::streamoff>((number - 1) * kDeckRecordSize));
  file_.write(reinterpret_cast<const char*>(record.bytes().data()),
              static_cast<std::streamsize>(kDeckRecordSize));
  file_.flush();
  return static_cast<bool>(file_);
}

bool DeckFile::close() {
  if (!file_.is_open()) return true;
  file_.flush();
  const bool flushed = static_cast<bool>(file_);
  file_.close();
  file_.clear();
  return flushed;
}

}  // namespace vorelix::deckconv
