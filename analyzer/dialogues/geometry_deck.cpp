#include "analyzer/dialogues/geometry_deck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

#include "analyzer/dialogues/entry_ranges.h"
#include "analyzer/model/segmentation.h"
#include "common/fatal_error.h"
#include "common/geometry_deck_record.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// Record n (from 1); bytes beyond the end of the file read as zeros.
DeckRecord read_record(std::FILE* file, long number) {
  DeckRecord::Bytes bytes{};
  constexpr long kRecordSize = static_cast<long>(kDeckRecordSize);
  if (std::fseek(file, kRecordSize * (number - 1), SEEK_SET) == 0) {
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    for (std::size_t i = got; i < bytes.size(); ++i) bytes[i] = 0;
  }
  std::clearerr(file);
  return DeckRecord(bytes);
}

[[noreturn]] void stop(AnalyzerIo& io, const char* message) {
  io.console.out().text(message).end_line();
  throw QuitProgram{};
}

// The deck was written for a ground plane that the wire dips below: ask once
// whether to give up or to lift such ends to the ground.
void handle_negative_z(AnalyzerIo& io, Session& session, Vec3& end1, Vec3& end2) {
  if (!session.convert_negative_z) {
    io.console.out().text("NEGATIVE Z VALUE ENCOUNTERED FOR GROUND PLANE.").end_line();
    if (ask_one_of(io.console, "ABORT OR CONVERT NEGATIVE Z VALUE TO ZERO (A/C)? ", "AC") == 'A') {
      throw QuitProgram{};
    }
    session.convert_negative_z = true;
  }
  if (end1.z < 0) end1.z = 0;
  if (end2.z < 0) end2.z = 0;
}

bool coordinates_accepted(const WireEntry& entry) {
  for (const Vec3& end : {entry.end1, entry.end2}) {
    if (!coordinate_accepted(end.x) || !coordinate_accepted(end.y) || !coordinate_accepted(end.z)) {
      return false;
    }
  }
  return true;
}

}  // namespace

GeometryDeck::~GeometryDeck() { close(); }

void GeometryDeck::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

namespace {

// Opens the deck for reading when it is a regular file.  The open does not
// wait (a FIFO of that name would hold the program before its first
// question) and the type is that of the file opened, not of a name looked up
// before.  Returns nullptr with errno set when the open fails; throws
// FatalFileError for a file of another type.
std::FILE* open_regular_deck() {
  errno = 0;
  const int fd = ::open(kGeometryDeckName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FatalFileError{std::string("Cannot open file ") + kGeometryDeckName +
                         ": it is not a regular file (a FIFO, a device or a directory)"};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace

void open_geometry_deck(AnalyzerIo& io, Model& model, Session& session, GeometryDeck& deck) {
  deck.close();
  deck.file_ = open_regular_deck();
  if (deck.file_ == nullptr) {
    if (errno != ENOENT) throw file_error("open", kGeometryDeckName);
    std::FILE* created = std::fopen(kGeometryDeckName, "wb");
    if (created == nullptr) throw file_error("create", kGeometryDeckName);
    std::fclose(created);
    deck.file_ = std::fopen(kGeometryDeckName, "rb");
    if (deck.file_ == nullptr) throw file_error("open", kGeometryDeckName);
  }
  deck.next_record_ = 2;
  const std::int16_t count = read_record(deck.file_, 1).integer();
  session.deck_pending = false;
  model.wire_count = 0;
  if (count > kMaxWires) {
    io.console.out()
        .text("GEOMETRY DECK HOLDS")
        .integer(count)
        .text("WIRES, MORE THAN 50...ENTER THE GEOMETRY AT THE KEYBOARD")
        .end_line();
    deck.close();
    return;
  }
  if (count > 0) {
    model.wire_count = count;
    session.deck_pending = true;
  }
}

WireEntry read_deck_wire(AnalyzerIo& io, Model& model, Session& session, GeometryDeck& deck,
                         int wire) {
  const DeckRecord record =
      deck.is_open() ? read_record(deck.file_, deck.next_record_) : DeckRecord{};
  ++deck.next_record_;
  WireEntry entry;
  entry.segment_count = record.integer();
  entry.end1 = {record.real(2), record.real(6), record.real(10)};
  entry.end2 = {record.real(14), record.real(18), record.real(22)};
  const Real radius = record.real(26);
  model.wires[wire].radius = radius;

  if (over_ground(model) && (entry.end2.z < 0 || entry.end1.z < 0)) {
    handle_negative_z(io, session, entry.end1, entry.end2);
  }
  io.report.text(" ").end_line();
  io.report.text("WIRE NO.").integer(wire).end_line();
  if (same_point(entry.end1, entry.end2) || wire_length(entry.end1, entry.end2) == 0) {
    // With the report on a printer or a disk the console would not show
    // which record is at fault (a vertical wire wholly below a ground plane
    // becomes one after answer C), so name it under the message.
    io.console.out().text("WIRE LENGTH IS ZERO.").end_line();
    io.console.out().text("WIRE NO.").integer(wire).text("OF THE GEOMETRY DECK").end_line();
    throw QuitProgram{};
  }
  // Such a wire would be segmented into a negative number of pulses or give
  // the kernel a zero radius.
  if (entry.segment_count < 1) stop(io, "NUMBER OF SEGMENTS BELOW 1 IN GEOMETRY DECK.");
  if (radius <= 0) stop(io, "WIRE RADIUS NOT ABOVE 0 IN GEOMETRY DECK.");
  // The deck's reals reach 1.7E38; the keyboard's ranges hold here too.
  if (!coordinates_accepted(entry)) {
    stop(io, "COORDINATE OUTSIDE -1E6 TO 1E6 METERS IN GEOMETRY DECK.");
  }
  if (radius < kMinRadius || radius > kMaxRadius) {
    stop(io, "WIRE RADIUS OUTSIDE 1E-30 TO 1E6 METERS IN GEOMETRY DECK.");
  }
  return entry;
}

}  // namespace vorelix::analyzer
