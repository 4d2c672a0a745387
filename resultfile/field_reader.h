// Result files read as a stream of fields: a field ends at a comma or at the
// end of a line (carriage return, line feed, or both), blanks around it are
// dropped, and empty lines between fields are skipped, so reading does not
// depend on where or how the lines break.  The reader takes at most a set
// number of characters from its input (kMaxResultBytes unless the reader
// raises it), so a device or a file that never ends (such as /dev/zero) ends
// the reading too.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace vorelix::resultfile {

// More than the longest result file a reader with the post-processor's
// tables can take (300 near-field points of 17 numbers each take some
// 100 000 characters).
inline constexpr std::size_t kMaxResultBytes = 1 << 20;

class FieldReader {
 public:
  explicit FieldReader(std::istream& in) : in_(in) {}

  // Reads the next field into `field`.  Returns false when the input ends
  // before another field starts, or when max_bytes() characters have been
  // read (then too_long() is true).  A field is cut to its first 256
  // characters (longer fields are not numbers of this system anyway).
  bool next(std::string& field);

  // Line of the last field read, counted from 1.
  int line() const { return field_line_; }

  // Whether the last field read ended at the end of the input (not at a
  // comma or a line end).
  bool ended_input() const { return ended_input_; }

  // Whether reading stopped at the bound of max_bytes() characters.
  bool too_long() const { return too_long_; }

  // The bound on the characters taken from the input, counted from the
  // first; a reader that knows how long its file may be (from the count of
  // rows in the header) raises it.
  std::size_t max_bytes() const { return max_bytes_; }
  void set_max_bytes(std::size_t max_bytes) { max_bytes_ = max_bytes; }

 private:
  int get();
  bool at_line_end(int c);

  std::istream& in_;
  std::size_t taken_ = 0;
  std::size_t max_bytes_ = kMaxResultBytes;
  int line_ = 1;
  int field_line_ = 0;
  bool ended_input_ = false;
  bool too_long_ = false;
};

}  // namespace vorelix::resultfile
