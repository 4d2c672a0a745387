// The rules for typed file names: the default extension, and which names are
// refused.
#pragma once

#include <string>
#include <string_view>

namespace vorelix::common {

// Appends `extension` (".OUT" or ".DAT") when the fourth character from the
// end of `name` is not "."; a name shorter than four characters gets it when
// its first character is not ".".  "RUN" -> "RUN.OUT", "RUN.TXT" stays,
// "A.B" -> "A.B.OUT".
std::string with_default_extension(std::string_view name, std::string_view extension);

// True when `name` holds a control character (codes 0 to 31 and 127).  Such a
// name is refused: the system would cut it at a NUL byte and create or open
// another file than the one typed, and the other control characters make
// names that cannot be typed again.
bool has_control_character(std::string_view name);

// `text` for a message: control characters and backslashes written as \xNN,
// so that a typed value cannot move the terminal's cursor or forge a line.
std::string shown_text(std::string_view text);

}  // namespace vorelix::common
