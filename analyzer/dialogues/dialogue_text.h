// Small text helpers shared by the problem-definition dialogues.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "analyzer/model/model.h"
#include "common/console.h"
#include "common/text_out.h"

namespace vorelix::analyzer {
using namespace common;

// Shown by the sources and loads commands before any geometry has pulses.
inline constexpr const char* kNoPulsesMessage = "NO PULSES YET...ENTER THE GEOMETRY FIRST (G)";

// Checks the pulse number of a source or a load: refused, with the reason on
// the console, above the pulse count or below 1 (the solver indexes the
// pulse table with it).
bool pulse_number_accepted(Console& console, const Model& model, Real pulse);

// An echo line of the report: the prompt, ": ", then the values in the free
// format separated by "," (| RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY:  13 , .005 |).
void echo_values(TextOut& report, std::string_view prompt, std::initializer_list<float> values);

// A whole number in the free format as text (3 -> " 3 "), for prompts that
// carry a number.
std::string free_integer(std::int32_t value);

}  // namespace vorelix::analyzer
