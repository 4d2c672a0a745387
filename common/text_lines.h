// Reading text one line at a time whatever the line ends: a line ends at a
// carriage return, a line feed, or a carriage return followed by a line feed,
// so files and scripts from any system read alike.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <string>

namespace vorelix::common {

enum class LineRead {
  line,      // a line was read (its line end, if any, consumed and not stored)
  end,       // the input ended before another line started
  too_long,  // more than `limit` characters came before a line end; `line`
             // holds the first `limit` and the rest of the line is unread
};

// Reads the next line of `in` into `line`.  The last line of the input needs
// no line end.
LineRead read_text_line(std::istream& in, std::string& line,
                        std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace vorelix::common
