#include "deckconv/deckconv_program.h"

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
#include "common/question.h"
#include "common/text_lines.h"
#include "deckconv/deck_cards.h"
#include "deckconv/deck_file.h"

namespace vorelix::deckconv {
using namespace common;

namespace {

// Offsets of x1, y1, z1, x2, y2, z2 and the radius in a wire record.
constexpr std::size_t kEndOffsets[6] = {2, 6, 10, 14, 18, 22};
constexpr std::size_t kRadiusOffset = 26;

// Cards are short; a longer line is no deck (a device or a binary file read
// as a deck, say) and is refused before it is read further.
constexpr std::size_t kLineLimit = 1000;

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

// Writes the wires as records 2, 3, ... and then the header, which keeps the
// last wire's fields in bytes 2 to 29.  A failing write throws FatalFileError.
void write_deck(Files& files, const Wires& wires) {
  DeckRecord buffer;
  std::size_t number = 1;
  for (const Wire& wire : wires) {
    buffer.set_integer(static_cast<std::int16_t>(wire.segments));
    for (std::size_t k = 0; k < wire.ends.size(); ++k) {
      buffer.set_real(kEndOffsets[k], static_cast<float>(wire.ends[k]));
    }
    buffer.set_real(kRadiusOffset, static_cast<float>(wire.radius));
    if (!files.deck.write(++number, buffer)) throw file_error("write", kGeometryDeckName);
  }
  buffer.set_integer(static_cast<std::int16_t>(wires.size()));
  if (!files.deck.write(1, buffer) || !files.deck.close()) {
    throw file_error("write", kGeometryDeckName);
  }
}

// Reads the open NEC deck card by card, showing each card that is converted,
// and writes the geometry deck.  Returns the message of a refused card, or
// nothing when the deck is complete.  A failing read or write throws
// FatalFileError.
std::optional<std::string> convert_cards(Console& console, Files& files,
                                         const std::string& deck_name) {
  DeckCards cards;
  std::string line;
  std::size_t line_number = 0;
  // Cards end in CR LF, LF or CR alone, depending on where the deck was made.
  for (;;) {
    const LineRead read = read_text_line(files.nec, line, kLineLimit);
    if (read == LineRead::end) break;
    ++line_number;
    if (read == LineRead::too_long) {
      return deck_name + ", line " + std::to_string(line_number) + ": longer than " +
             std::to_string(kLineLimit) + " characters; not a NEC deck.";
    }
    const CardResult result = cards.read(line, line_number);
    if (result.echo) console.out().text(line).end_line();
    for (const std::string& note : result.notes) console.out().text(note).end_line();
    if (result.refusal) return result.refusal;
  }
  if (files.nec.bad()) throw file_error("read", deck_name);

  write_deck(files, cards.wires());
  files.nec.close();
  if (const auto skipped = skipped_cards_line(cards.skipped_kinds())) {
    console.out().text(*skipped).end_line();
  }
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
