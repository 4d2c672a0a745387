// Result files read as a stream of fields: a field ends at a comma or at the
// end of a line (carriage return, line feed, or both), blanks around it are
// dropped, and empty lines between fields are skipped, so reading does not
// depend on where or how the lines break.
#pragma once

#include <iosfwd>
#include <string>

namespace vorelix::resultfile {

class FieldReader {
 public:
  explicit FieldReader(std::istream& in) : in_(in) {}

  // Reads the next field into `field`.  Returns false when the input ends
  // before another field starts.  A field is cut to its first 256
  // characters (longer fields are not numbers of this system anyway).
  bool next(std::string& field);

  // Line of the last field read, counted from 1.
  int line() const { return field_line_; }

 private:
  bool at_line_end(int c);

  std::istream& in_;
  int line_ = 1;
  int field_line_ = 0;
};

}  // namespace vorelix::resultfile
