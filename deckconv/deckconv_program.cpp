#include "deckconv/deckconv_program.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/free_format.h"
#include "common/mbf_real.h"
#include "common/question.h"
#include "common/text_lines.h"
#include "deckconv/deck_file.h"
#include "deckconv/gw_card.h"

namespace vorelix::deckconv {
using namespace common;

namespace {

// Segments of all the wires of one deck together.
constexpr std::int16_t kSegmentLimit = 75;
// Wires the analyzer can hold.
constexpr std::int16_t kWireLimit = 50;

// Offsets of x1, y1, z1, x2, y2, z2 and the radius in a wire record.
constexpr std::size_t kEndOffsets[6] = {2, 6, 10, 14, 18, 22};
constexpr std::size_t kRadiusOffset = 26;

// The largest magnitude a 4-byte real of the geometry deck can hold (about
// 1.7E+38, half the single-precision range): larger coordinates or radii
// would be stored as this value.
float largest_deck_real() { return from_mbf({0xFF, 0xFF, 0x7F, 0xFF}); }

struct Files {
  DeckFile deck;
  std::ifstream nec;
  std::filesystem::path deck_path;

  // Closes both files and deletes the geometry deck; a deck that was never
  // created is no failure.  Only a regular file is ever removed: a directory
  // or a symbolic link of that name is left as it is.
  void close_and_delete_deck() {
    deck.close();
    nec.close();
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(deck_path, ec))) {
      std::filesystem::remove(deck_path, ec);
    }
  }
};

// Opens both files for one deck name and reserves the header record.
bool open_files(Files& files, const std::filesystem::path& nec_path) {
  if (!files.deck.open(files.deck_path)) return false;
  if (!files.deck.write(1, DeckRecord{})) return false;
  // A directory opens like a file here but reads as an empty deck.
  std::error_code ec;
  if (std::filesystem::is_directory(nec_path, ec)) return false;
  files.nec.open(nec_path, std::ios::binary);
  return files.nec.is_open();
}

// Turns every GW card of the open NEC deck into a wire record and writes the
// header.  Returns the message of a refused card, or nothing when the deck is
// complete.  A failing write throws FatalFileError.
std::optional<std::string> convert_cards(Console& console, Files& files,
                                         const std::string& deck_name) {
  DeckRecord buffer;
  std::int16_t segment_total = 0;
  std::int16_t deck_wire_count = 0;
  std::string line;
  // Cards end in CR LF, LF or CR alone, depending on where the deck was made.
  while (read_text_line(files.nec, line) == LineRead::line) {
    if (!is_gw_card(line)) continue;
    console.out().text(line).end_line();

    // The card is judged field by field from the left: a segment count that
    // breaks a limit is refused before the fields after it are looked at.
    GwCard card;
    const GwCardStatus status = parse_gw_card(line, card);
    if (card.segments_read) {
      if (!std::isfinite(card.segments)) return "Number too large in this GW card.";
      // Nearest whole number, half away from zero.
      const float segments = std::round(card.segments);
      if (segments < 1.0f) return "Number of segments must be positive number.";
      if (static_cast<float>(segment_total) + segments > static_cast<float>(kSegmentLimit)) {
        char limit[kFreeFormatMax];
        const std::size_t n = format_integer(kSegmentLimit, limit);
        return "Segment limit exceeded (" + std::string(limit, n) + ")";
      }
      if (deck_wire_count == kWireLimit) {
        char limit[kFreeFormatMax];
        const std::size_t n = format_integer(kWireLimit, limit);
        return "Wire limit exceeded (" + std::string(limit, n) + ")";
      }
    }
    switch (status) {
      case GwCardStatus::ok:
        break;
      case GwCardStatus::not_enough_fields:
        return "Not enough fields in this GW card.";
      case GwCardStatus::number_too_large:
        return "Number too large in this GW card.";
    }
    for (float end : card.ends) {
      if (std::fabs(end) > largest_deck_real()) return "Number too large in this GW card.";
    }
    if (card.radius > largest_deck_real()) return "Number too large in this GW card.";

    const auto count = static_cast<std::int16_t>(std::round(card.segments));
    segment_total = static_cast<std::int16_t>(segment_total + count);
    ++deck_wire_count;
    buffer.set_integer(count);
    for (std::size_t k = 0; k < card.ends.size(); ++k)
      buffer.set_real(kEndOffsets[k], card.ends[k]);

    // A radius below the smallest normal single cannot be stored in the deck
    // (it would read back as 0), so it counts as not positive.
    if (!(card.radius >= FLT_MIN)) return "Wire radius must be positive number.";
    buffer.set_real(kRadiusOffset, card.radius);

    if (!files.deck.write(static_cast<std::size_t>(deck_wire_count) + 1, buffer)) {
      throw file_error("write", kGeometryDeckName);
    }
  }
  if (files.nec.bad()) throw file_error("read", deck_name);

  // The header keeps the last wire's fields in bytes 2 to 29.
  buffer.set_integer(deck_wire_count);
  if (!files.deck.write(1, buffer) || !files.deck.close()) {
    throw file_error("write", kGeometryDeckName);
  }
  files.nec.close();
  return std::nullopt;
}

}  // namespace

int run_deckconv(std::istream& in, std::ostream& out, ConsoleMode mode,
                 const std::filesystem::path& directory) {
  Console console(in, out, mode);
  Files files;
  files.deck_path = directory / kGeometryDeckName;

  std::string deck_name;
  for (;;) {
    console.out().text("NEC Dataset Name (.NEC)? ");
    std::string answer;
    if (!console.read_line(answer)) return kExitInputEnded;
    if (has_control_character(answer)) {
      console.out().text(kControlCharacterMessage).end_line();
      continue;
    }
    deck_name = answer + ".NEC";
    if (open_files(files, directory / deck_name)) break;
    console.out().text(deck_name).text(" file not found. <Ctrl-Break> to exit.").end_line();
    console.out().end_line();
    files.close_and_delete_deck();
  }

  std::optional<std::string> refusal;
  try {
    refusal = convert_cards(console, files, deck_name);
  } catch (const FatalFileError& error) {
    files.close_and_delete_deck();
    console.out().text(error.message).end_line();
    console.out().flush();
    return kNoDeckWritten;
  }
  if (!refusal) {
    console.out().flush();
    return kDeckWritten;
  }

  console.out().text(*refusal).end_line();
  files.close_and_delete_deck();
  console.out().end_line();
  console.out().text("Any key for Initial Options").end_line();
  console.read_key();
  return kNoDeckWritten;
}

}  // namespace vorelix::deckconv
