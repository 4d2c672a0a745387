/*
 * Runs the dialogue that fills the model's ground description: free space or a ground plane, then
 * for a ground plane the number of media, their boundary type, each medium's constants, interface
 * coordinate and height, and the radial screen of the first medium. Each question is asked again
 * until its answer passes its checks. When the report is not the console, accepted answers are
 * echoed to it without the console's indentation. environment_command only puts a warning on the
 * screen before the same dialogue.
 */
#include "analyzer/dialogues/environment.h"

#include <string>

#include "analyzer/dialogues/dialogue_text.h"
#include "analyzer/dialogues/entry_ranges.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// Each prompt serves both as the console question, indented by indented(), and as the report echo
// text.
constexpr const char* kEnvironmentPrompt = "ENVIRONMENT (+1 FOR FREE SPACE, -1 FOR GROUND PLANE)";
constexpr const char* kMediaPrompt = " NUMBER OF MEDIA (0 FOR PERFECTLY CONDUCTING GROUND)";
constexpr const char* kBoundaryPrompt = " TYPE OF BOUNDARY (1-LINEAR, 2-CIRCULAR)";
constexpr const char* kConstantsPrompt = " RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY";
constexpr const char* kRadialCountPrompt = " NUMBER OF RADIAL WIRES IN GROUND SCREEN";
constexpr const char* kRadialRadiusPrompt = " RADIUS OF RADIAL WIRES";
constexpr const char* kInterfacePrompt = " X OR R COORDINATE OF NEXT MEDIA INTERFACE";
constexpr const char* kHeightPrompt = " HEIGHT OF MEDIA";

// The console shows a prompt indented; the report echo drops the indentation.
std::string indented(int blanks, const char* prompt) { return std::string(blanks, ' ') + prompt; }

void message(AnalyzerIo& io, const char* text) { io.console.out().text(text).end_line(); }

// The electrical constants of one medium.  Values for which the far field
// would divide by zero or make no physical sense are refused here.
void ask_medium_constants(AnalyzerIo& io, Medium& medium) {
  for (;;) {
    Real permittivity = 0;
    Real conductivity = 0;
    ask(io.console, indented(9, kConstantsPrompt),
        {real_item(permittivity), real_item(conductivity)});
    // Only both zero is refused, so a zero dielectric constant with a positive conductivity, such
    // as 0 and .005, is accepted.
    if (permittivity == 0 && conductivity == 0) {
      message(io, "DIELECTRIC CONSTANT AND CONDUCTIVITY CANNOT BOTH BE ZERO");
      continue;
    }
    if (conductivity < 0) {
      message(io, "CONDUCTIVITY CANNOT BE NEGATIVE");
      continue;
    }
    // The medium is written only after both checks pass, so a refused answer leaves its earlier
    // constants in place.
    medium.rel_permittivity = permittivity;
    medium.conductivity = conductivity;
    if (io.echo()) echo_values(io.report, kConstantsPrompt, {permittivity, conductivity});
    return;
  }
}

void ask_radial_screen(AnalyzerIo& io, Model& model) {
  for (;;) {
    const std::int16_t count = ask_integer(io.console, indented(12, kRadialCountPrompt));
    if (count >= 0) {
      model.radial_count = count;
      break;
    }
    message(io, "NUMBER OF RADIAL WIRES CANNOT BE NEGATIVE");
  }
  if (io.echo())
    echo_values(io.report, kRadialCountPrompt, {static_cast<float>(model.radial_count)});
  // With no radials the radius question is skipped, and radial_radius keeps whatever value it held
  // before.
  if (model.radial_count == 0) return;
  for (;;) {
    const Real radius = ask_real(io.console, indented(29, kRadialRadiusPrompt));
    // A positive radius outside 1E-30 to 1E6 gets the range message, for example 2E6, while zero
    // or a negative radius gets the above-zero message.
    if (radius > 0 && radius >= kMinRadius && radius <= kMaxRadius) {
      model.radial_radius = radius;
      break;
    }
    // The screen's reactance takes the logarithm of the spread of the radials.
    message(io, radius > 0 ? kRadiusRangeMessage : "RADIUS OF RADIAL WIRES MUST BE ABOVE ZERO");
  }
  if (io.echo()) echo_values(io.report, kRadialRadiusPrompt, {model.radial_radius});
}

}  // namespace

void environment_dialogue(AnalyzerIo& io, Model& model) {
  // radial_count is cleared first, so free space, or a ground that never reaches the radial
  // question, carries no radial screen from an earlier run.
  model.radial_count = 0;
  io.report.text(" ").end_line();

  for (;;) {
    model.environment = ask_real(io.console, kEnvironmentPrompt);
    // Every answer is echoed, a refused one too.
    if (io.echo()) echo_values(io.report, kEnvironmentPrompt, {model.environment});
    // Only exactly 1 or -1 ends the question: an answer of 0.5 is echoed and then asked again.
    if (model.environment == 1) return;
    if (model.environment == -1) break;
  }

  for (;;) {
    // The media count must lie between 0 and kMaxMedia; anything else is asked again with its
    // message.
    const std::int16_t count = ask_integer(io.console, kMediaPrompt);
    if (count > kMaxMedia) {
      message(io, "NUMBER OF MEDIA EXCEEDS DIMENSION...");
    } else if (count < 0) {
      message(io, "NUMBER OF MEDIA CANNOT BE NEGATIVE");
    } else {
      model.media_count = count;
      break;
    }
  }
  if (io.echo()) echo_values(io.report, kMediaPrompt, {static_cast<float>(model.media_count)});

  // The boundary defaults to linear and is asked only for two or more media. A single medium
  // therefore never reaches the radial screen, and any typed boundary other than 1 leads medium 1
  // to the radial question.
  model.boundary_type = 1;
  // Zero media means a perfectly conducting ground, with nothing more to ask.
  if (model.media_count == 0) return;
  if (model.media_count != 1) {
    model.boundary_type = ask_real(io.console, indented(12, kBoundaryPrompt));
    if (io.echo()) echo_values(io.report, kBoundaryPrompt, {model.boundary_type});
  }

  // Media are indexed from 1, matching the number shown in the MEDIA header.
  for (int m = 1; m <= model.media_count; ++m) {
    Medium& medium = model.media[m];
    io.console.out().text("MEDIA").integer(m).end_line();
    ask_medium_constants(io, medium);
    if (m == 1 && model.boundary_type != 1) ask_radial_screen(io, model);
    // The last medium keeps interface 1000000 without a question, and medium 1 keeps height 0,
    // since only later media are asked a height.
    medium.interface = 1000000;
    medium.height = 0;
    if (m != model.media_count) {
      medium.interface = ask_real(io.console, indented(10, kInterfacePrompt));
      if (io.echo()) echo_values(io.report, kInterfacePrompt, {medium.interface});
    }
    if (m != 1) {
      for (;;) {
        medium.height = ask_real(io.console, indented(36, kHeightPrompt));
        // A height is a z coordinate; the far field's phases multiply it by k.
        if (coordinate_accepted(medium.height)) break;
        message(io, kCoordinateRangeMessage);
      }
      if (io.echo()) echo_values(io.report, kHeightPrompt, {medium.height});
    }
  }
}

// The warning goes to the screen only; the report receives nothing until the dialogue's own lines.
void environment_command(AnalyzerIo& io, Model& model) {
  TextOut& screen = io.console.out();
  screen.end_line();
  screen.text("                        **** WARNING ****").end_line();
  screen.text("REDO GEOMETRY TO ENSURE PROPER GROUND CONNECTION/DISCONNECTION").end_line();
  screen.end_line();
  environment_dialogue(io, model);
}

}  // namespace vorelix::analyzer
