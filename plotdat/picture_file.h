// Writing the finished picture to the name the user gave.
#pragma once

#include <string>

namespace vorelix::plotdat {

// Writes `bytes` to `name`; a picture that cannot be written leaves the old
// file as it was.  Throws common::FatalFileError.
void save_picture(const std::string& name, const std::string& bytes);

}  // namespace vorelix::plotdat
