/*
 * Keeps the geometry deck open for both reading and writing and puts each fixed-size record at the
 * place its number gives, so existing bytes stay and records can be written in any order.
 */
#include "deckconv/deck_file.h"

#include <cassert>

namespace vorelix::deckconv {
using namespace common;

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
  // Record 1 starts at byte 0, record 3 at byte 2 × kDeckRecordSize.
  file_.seekp(static_cast<std::streamoff>((number - 1) * kDeckRecordSize));
  file_.write(reinterpret_cast<const char*>(record.bytes().data()),
              static_cast<std::streamsize>(kDeckRecordSize));
  // Flushed so that the stream state tested next reflects this record reaching the file.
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
