// The abscissa question shared by the near-field and pattern views, whose
// curves take one of a few coordinates of their file's items as abscissa.
#pragma once

#include <string_view>

#include "common/console.h"

namespace vorelix::postproc {

// Under the "SELECT PLOT DATA" heading, asks `prompt` until the answer begins
// with one of `letters` (only the first character counts, and it must be the
// upper-case letter); returns that letter's place in `letters`, 1 for the
// first.  An empty answer asks again.
int ask_abscissa(common::Console& console, std::string_view prompt, std::string_view letters);

}  // namespace vorelix::postproc
