// The numbered menus of the post-processor's views: a few lines naming the
// choices 1, 2, ..., then a question answered with a number.
#pragma once

#include <initializer_list>
#include <string_view>

#include "common/console.h"

namespace vorelix::postproc {

// Writes `lines` (an empty one is a blank line), then asks `prompt` for a
// number until it lies from 1 to `choices`, the menu coming again before each
// new question; returns it rounded to the nearest whole number.  A typed 0.6
// is below 1 and asks again; 1.4 is choice 1.
int ask_numbered_choice(common::Console& console, std::initializer_list<std::string_view> lines,
                        std::string_view prompt, int choices);

}  // namespace vorelix::postproc
