#include "common/text_lines.h"

#include <istream>

namespace vorelix::common {

LineRead read_text_line(std::istream& in, std::string& line, std::size_t limit) {
  using Traits = std::char_traits<char>;
  line.clear();
  int c = in.get();
  if (c == Traits::eof()) return LineRead::end;
  while (c != Traits::eof() && c != '\n' && c != '\r') {
    if (line.size() == limit) {
      in.unget();
      return LineRead::too_long;
    }
    line += static_cast<char>(c);
    c = in.get();
  }
  // A carriage return takes a line feed right after it into the same line end.
  if (c == '\r' && in.peek() == '\n') in.get();
  // End of input after the last character is no error of this line.
  if (c == Traits::eof()) in.clear(in.rdstate() & ~std::ios::failbit);
  return LineRead::line;
}

}  // namespace vorelix::common
