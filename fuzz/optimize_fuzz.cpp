// optimize's goals and session templates: the input is a goal, a NUL byte,
// then a template.  The goal is read as --goal reads it and the template's
// placeholders as the program reads them (variables L and S), then filled
// with values taken from the input's first bytes.  Properties: a refusal is
// a command-line error (exit status 2) whose message holds no control
// character; an accepted goal has a known figure and target, finite values,
// a tolerance 0 or above, a weight above 0, 1 to kMaxGoalFrequencies
// frequencies above 0 and at most 1E9 MHz, and a direction with a zenith
// angle from 0 to 180; a filled template holds no placeholder, and every
// number written into it reads back as the single-precision value of its
// expression.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_names.h"
#include "common/question.h"
#include "fuzz/support/fuzz_support.h"
#include "optimize/goal.h"
#include "optimize/optimize_error.h"
#include "optimize/session_template.h"

namespace {

using namespace vorelix;
using namespace vorelix::optimize;

void check_refusal(const OptimizeError& error) {
  if (error.exit_status != kExitBadCommandLine)
    fuzz::property_failed("a refusal without exit status 2", error.message);
  if (common::has_control_character(error.message))
    fuzz::property_failed("a control character in a message", error.message);
  if (error.message.empty()) fuzz::property_failed("a refusal without a message", "");
}

void check_goal(const Goal& goal, std::string_view input) {
  if (!std::isfinite(goal.value) || !std::isfinite(goal.tolerance) || goal.tolerance < 0 ||
      !std::isfinite(goal.weight) || goal.weight <= 0)
    fuzz::property_failed("a goal with a value out of range accepted", input);
  if (goal.mhz.empty() || goal.mhz.size() > kMaxGoalFrequencies ||
      goal.mhz.size() != goal.frequency_text.size())
    fuzz::property_failed("a goal's frequency count out of bounds", input);
  for (const float mhz : goal.mhz) {
    if (!std::isfinite(mhz) || !(mhz > 0) || mhz > 1e9f)
      fuzz::property_failed("a frequency out of range accepted", input);
  }
  if (goal.figure == Figure::gain && goal.has_direction &&
      (!(goal.zenith_deg >= 0 && goal.zenith_deg <= 180) || !std::isfinite(goal.azimuth_deg)))
    fuzz::property_failed("a direction out of range accepted", input);
  if (figure_name(goal) == "?") fuzz::property_failed("an unknown figure accepted", input);
}

// The input's first bytes as the variables' values: spread over magnitudes,
// zeros and negatives included.
std::vector<double> values_from(std::string_view input) {
  std::vector<double> values;
  for (std::size_t i = 0; i < 2; ++i) {
    const unsigned char c = i < input.size() ? static_cast<unsigned char>(input[i]) : 0;
    values.push_back((c % 2 == 0 ? 1.0 : -1.0) *
                     std::ldexp(static_cast<double>(c % 61), c / 8 - 16));
  }
  return values;
}

void check_filled(const SessionTemplate& session, const std::vector<double>& values) {
  std::string reason;
  const auto filled = session.fill(values, reason);
  if (!filled) {
    if (reason.empty()) fuzz::property_failed("a template not filled without a reason", "");
    return;
  }
  if (filled->find('{') != std::string::npos || filled->find('}') != std::string::npos)
    fuzz::property_failed("a placeholder left in a filled template", *filled);
  for (const double v : values) {
    const auto text = answer_number(v);
    if (!text) {
      if (std::isfinite(static_cast<float>(v)))
        fuzz::property_failed("a finite value has no answer text", "");
      continue;
    }
    float back = 0;
    if (!common::parse_number(*text, back) || back != static_cast<float>(v))
      fuzz::property_failed("an answer number does not read back as its value", *text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view goal_text = input.substr(0, nul);
  try {
    check_goal(parse_goal(goal_text), input);
  } catch (const OptimizeError& error) {
    check_refusal(error);
  }
  if (nul == std::string_view::npos) return 0;
  const std::string template_text(input.substr(nul + 1));
  try {
    const SessionTemplate session(template_text, {"L", "S"}, "t.session");
    check_filled(session, values_from(input));
  } catch (const OptimizeError& error) {
    check_refusal(error);
  }
  return 0;
}
