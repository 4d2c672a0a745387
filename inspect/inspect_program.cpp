/*
 * Runs inspect from the argument list to an exit status. run_inspect parses the options, prints
 * the help or calls inspect, and turns InspectError and FatalFileError into a message on err and a
 * status. inspect loads the model from the session. With --frequency it solves the model and
 * replaces it with the solved copy, so the checks, the currents and the heading all see that
 * frequency. It runs the checks and gathers node currents from the solve or from the --currents
 * file. It then draws the picture, commits the table or JSON to standard output, and only then
 * reports a picture failure or writes the picture file.
 */
#include "inspect/inspect_program.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "analyzer/model/constants.h"
#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/output_file.h"
#include "inspect/check_limits.h"
#include "inspect/checks.h"
#include "inspect/frequency_figures.h"
#include "inspect/inspect_error.h"
#include "inspect/inspect_options.h"
#include "inspect/inspect_report.h"
#include "inspect/node_currents.h"
#include "inspect/wire_picture.h"
#include "session/session_model.h"

namespace vorelix::inspect {
using namespace analyzer;
using namespace common;

namespace {

// Only an ASCII capital in the first position is changed, so the message reads on after the
// "inspect: " prefix.
std::string lower_first(std::string message) {
  if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z') message[0] += 'a' - 'A';
  return message;
}

// One medium gives "ground of 1 medium"; two give "ground of 2 media".
std::string environment_text(const Model& model) {
  if (!over_ground(model)) return "free space";
  if (model.media_count == 0) return "perfect ground";
  return "ground of " + std::to_string(model.media_count) +
         (model.media_count == 1 ? " medium" : " media");
}

// A lossless antenna (no load) in free space or over perfect ground radiates
// all the power that goes in: its average gain is 1 (2 over the ground,
// where the power fills half the sphere).  More than 10 % off means a bad
// model (overlapping wires, segments far too long, a wrong feed).
std::optional<Finding> check_power_budget(const Model& model, const FrequencyFigures& figures) {
  // A load or a ground with media can absorb power, so the budget says nothing there and no
  // finding is made.
  if (model.load_count != 0 || (over_ground(model) && model.media_count != 0)) return std::nullopt;
  const double ratio = figures.average_gain / figures.expected_gain;
  // For example, an average gain of 1.7 over perfect ground gives a ratio of 0.85, which is 0.15
  // from 1, and is compared with kPowerBudgetTolerance.
  if (std::abs(ratio - 1) <= kPowerBudgetTolerance) return std::nullopt;
  // Wire and other wire 0 mean the finding concerns no wire: the table shows "-" and the picture
  // marks no wire for it.
  return Finding{"average_gain",
                 0,
                 0,
                 figures.source_pulse,
                 figures.average_gain,
                 figures.expected_gain,
                 "ratio",
                 "the average gain of a lossless antenna should be " +
                     std::string(figures.expected_gain == 1 ? "1" : "2") +
                     ": the power radiated is not the power that goes in; check the model"};
}

int inspect(const InspectOptions& options) {
  const Constants constants = make_constants();
  std::unique_ptr<Model> model;
  try {
    model = session::model_from_session(options.session, constants);
  } catch (const session::SessionError& error) {
    // A session error keeps its message and takes the default failure status 1.
    throw InspectError{error.message};
  }
  // With --frequency the antenna is checked and solved at that frequency.
  std::optional<FrequencyFigures> figures;
  std::vector<Finding> findings;
  NodeCurrents currents;
  if (options.frequency_mhz) {
    const SolvedAntenna solved = solve_at(*model, constants, *options.frequency_mhz);
    figures = solved.figures;
    // The solved copy replaces the loaded model, so the heading's frequency is the one solved at.
    model = std::make_unique<Model>(*solved.model);
    findings = run_checks(*model);
    if (const std::optional<Finding> budget = check_power_budget(*model, solved.figures)) {
      findings.push_back(*budget);
    }
    // The vector is sized pulse_count + 1 so that pulse numbers index it directly; slot 0 stays 0.
    std::vector<double> pulses(static_cast<std::size_t>(model->pulse_count) + 1, 0.0);
    for (int p = 1; p <= model->pulse_count; ++p) {
      const auto i = static_cast<std::size_t>(p);
      // Each pulse's value is the magnitude of its complex current.
      pulses[i] = std::hypot(static_cast<double>(solved.solution->current_re[i]),
                             static_cast<double>(solved.solution->current_im[i]));
    }
    currents = nodes_from_pulses(*model, pulses);
  } else {
    findings = run_checks(*model);
  }

  // A currents file colours the wires instead of the currents solved here.
  if (!options.currents.empty()) currents = nodes_from_file(*model, options.currents);

  // The table is written whatever becomes of the picture.
  std::string picture, picture_failure;
  if (!options.picture.empty()) {
    PictureRequest request;
    char frequency[32];
    std::snprintf(frequency, sizeof frequency, "%.6g", static_cast<double>(model->frequency_mhz));
    request.title = "inspect: " + std::filesystem::path(options.session).filename().string() +
                    ", " + frequency + " MHz";
    request.svg = options.svg;
    request.azimuth = options.view_azimuth;
    request.elevation = options.view_elevation;
    for (const Finding& f : findings) {
      // Both wires of a finding are marked; 0 means no wire and is skipped.
      if (f.wire != 0) request.warned_wires.insert(f.wire);
      if (f.other_wire != 0) request.warned_wires.insert(f.other_wire);
    }
    request.currents = currents;
    // Only InspectError is held back here; the message is raised again after the table has been
    // written.
    try {
      picture = draw_wires(*model, request);
    } catch (const InspectError& error) {
      picture_failure = error.message;
    }
  }

  AntennaSummary antenna{common::shown_text(options.session),
                         static_cast<double>(model->frequency_mhz), model->wire_count,
                         model->pulse_count, environment_text(*model)};
  // "-" is standard output, and nothing is committed until commit() is called.
  OutputFile out("-");
  if (options.json) {
    write_json(out.stream(), antenna, findings, figures);
  } else {
    write_table(out.stream(), antenna, findings, figures);
  }
  out.commit();
  // A failed picture ends with status 1 even when no check warned, and no picture file is written.
  if (!picture_failure.empty()) throw InspectError{picture_failure};
  if (!picture.empty()) write_output_file(options.picture, picture);
  // Status 3 is returned whenever any finding exists, the power-budget finding included.
  return findings.empty() ? kExitNormal : kExitWarned;
}

}  // namespace

int run_inspect(const std::vector<std::string>& args, std::ostream& err) {
  try {
    const InspectOptions options = parse_options(args);
    if (options.help) {
      OutputFile out("-");
      out.write(std::string(kHelp) + "\n");
      out.commit();
      return kExitNormal;
    }
    return inspect(options);
  } catch (const InspectError& error) {
    err << "inspect: " << error.message << "\n";
    return error.exit_status;
  } catch (const FatalFileError& error) {
    err << "inspect: " << lower_first(error.message) << "\n";
    return kExitFailure;
  }
}

}  // namespace vorelix::inspect
