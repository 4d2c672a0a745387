// Output of report lines with cursor-column tracking: items joined directly
// (";"), print zones of 14 columns (","), TAB(n) and line ends.  One TextOut
// serves the screen, the report channel and every text file, so that all of
// them lay out numbers identically.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "common/free_format.h"

namespace vorelix::common {

inline constexpr int kZoneWidth = 14;

class TextOut {
 public:
  // `line_end` is "\r\n" for files and devices, "\n" for the screen.
  TextOut(std::ostream& stream, std::string_view line_end);
  // A checked file: after every write and flush the stream is tested, and a
  // failure throws FatalFileError "Cannot write file NAME: <system reason>"
  // with `file_name` as NAME, so a full disk or a file-size limit ends the
  // program at the first lost character.
  TextOut(std::ostream& stream, std::string_view line_end, std::string file_name);

  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Items; each continues the current line (";" between items).
  TextOut& text(std::string_view s);
  TextOut& number(float value);          // free format
  TextOut& number(const FreeNumber& n);  // the same, formatted beforehand
  TextOut& integer(std::int32_t value);  // free format, all digits
  // Values through a mask (see mask.h).
  TextOut& masked(std::string_view mask, std::span<const float> values);
  TextOut& masked(std::string_view mask, float value);

  // "," : blanks up to the start of the following print zone.  The move is
  // always to the next zone, so an item that ends exactly at a zone boundary
  // leaves the zone that starts there empty.
  TextOut& zone();
  // TAB(n): blanks up to column n (1-based); when the line is already past
  // column n a new line is started first.
  TextOut& tab(int column);
  // Ends the line.
  TextOut& end_line();
  // Moves the cursor to column 1 of the current line (a carriage return).
  TextOut& carriage_return();
  // Records that the line was ended by something other than this writer
  // (the user's Enter on a terminal, a screen clear).
  void line_ended_outside() { column_ = 1; }

  // Column where the next character goes, counted from 1.
  int column() const { return column_; }
  void flush();
  bool good() const;
  std::ostream& stream() { return stream_; }

 private:
  void raw(std::string_view s);
  void write(std::string_view s);
  void check();
  void blanks_to(int column);

  std::ostream& stream_;
  std::string_view line_end_;
  std::string file_name_;  // empty: unchecked
  int column_ = 1;
};

}  // namespace vorelix::common
