// The rule by which a typed result-file or plot-file name gets its default
// extension.
#pragma once

#include <string>
#include <string_view>

namespace vorelix {

// Appends `extension` (".OUT" or ".DAT") when the fourth character from the
// end of `name` is not "."; a name shorter than four characters gets it when
// its first character is not ".".  "RUN" -> "RUN.OUT", "RUN.TXT" stays,
// "A.B" -> "A.B.OUT".
std::string with_default_extension(std::string_view name, std::string_view extension);

}  // namespace vorelix
