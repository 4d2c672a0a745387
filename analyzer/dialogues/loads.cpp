#include "analyzer/dialogues/loads.h"

#include <cmath>
#include <string>

#include "analyzer/dialogues/dialogue_text.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

constexpr const char* kLumpedPrompt = "PULSE NO.,RESISTANCE,REACTANCE";
constexpr const char* kSparamPrompt = "PULSE NO., ORDER OF S-PARAMETER FUNCTION";
constexpr const char* kCoefficientPrompt = "NUMERATOR, DENOMINATOR COEFFICIENTS OF S^";

void enter_lumped_load(AnalyzerIo& io, const Model& model, Load& load) {
  Real pulse = 0, resistance = 0, reactance = 0;
  do {
    ask(io.console, kLumpedPrompt, {real_item(pulse), real_item(resistance), real_item(reactance)});
  } while (!pulse_number_accepted(io.console, model, pulse));
  load.pulse = pulse;
  load.coefficient[1][1] = resistance;
  load.coefficient[2][1] = reactance;
  if (io.echo()) echo_values(io.report, kLumpedPrompt, {pulse, resistance, reactance});
}

void enter_sparam_load(AnalyzerIo& io, const Model& model, Load& load) {
  Real pulse = 0, order = 0;
  bool with_prompt = true;
  for (;;) {
    // After an order above the limit the two numbers are read again under
    // a bare "? ".
    ask(io.console, with_prompt ? kSparamPrompt : "", {real_item(pulse), real_item(order)});
    with_prompt = true;
    if (!pulse_number_accepted(io.console, model, pulse)) continue;
    if (order > kMaxSparamOrder) {
      io.console.out().text("ORDER ABOVE 8 - ENTER PULSE NO. AND ORDER AGAIN").end_line();
      with_prompt = false;
      continue;
    }
    if (order < 0) {
      io.console.out().text("ORDER CANNOT BE NEGATIVE").end_line();
      continue;
    }
    break;
  }
  load.pulse = pulse;
  if (io.echo()) echo_values(io.report, kSparamPrompt, {pulse, order});

  // A non-whole order is taken to the nearest whole number (halves away from
  // zero) once, here: the pairs asked for below and the powers the matrix
  // fill sums are then the same, so every typed pair is used.
  const int highest = static_cast<int>(std::lround(order));
  load.order = static_cast<Real>(highest);
  for (int k = 0; k <= highest; ++k) {
    const std::string prompt = kCoefficientPrompt + free_integer(k);
    Real numerator = 0, denominator = 0;
    ask(io.console, prompt, {real_item(numerator), real_item(denominator)});
    load.coefficient[1][k] = numerator;
    load.coefficient[2][k] = denominator;
    if (io.echo()) {
      io.report.text(prompt).text(":").number(numerator).text(",").number(denominator).end_line();
    }
  }
  if (highest <= 0) {
    // An order-0 load is the constant ratio of its s^0 coefficients.
    load.order = 1;
    load.coefficient[1][1] = 0;
    load.coefficient[2][1] = 0;
  }
}

}  // namespace

void loads_dialogue(AnalyzerIo& io, Model& model, Session& session) {
  TextOut& screen = io.console.out();
  screen.end_line();
  if (model.pulse_count < 1) {
    // No geometry has been entered yet: no load could be placed.
    screen.text(kNoPulsesMessage).end_line();
    session.solution_state = SolutionState::matrix_stale;
    return;
  }
  std::int16_t count = 0;
  for (;;) {
    count = ask_integer(io.console, "NUMBER OF LOADS       ");
    if (count <= kMaxLoads) break;
    screen.text("NUMBER OF LOADS EXCEEDS DIMENSION...").end_line();
  }
  model.load_count = count;
  if (io.echo()) io.report.text("NUMBER OF LOADS").integer(count).end_line();

  if (count >= 1) {
    const bool sparam = ask_yes_no(io.console, "S-PARAMETER (S=jw) IMPEDANCE LOAD (Y/N)");
    model.sparam_loads = sparam ? 'Y' : 'N';
    for (int l = 1; l <= count; ++l) {
      screen.end_line();
      screen.text("LOAD NO. ").integer(l).text(":").end_line();
      if (sparam) {
        enter_sparam_load(io, model, model.loads[l]);
      } else {
        enter_lumped_load(io, model, model.loads[l]);
      }
    }
  }
  session.solution_state = SolutionState::matrix_stale;
}

}  // namespace vorelix::analyzer
