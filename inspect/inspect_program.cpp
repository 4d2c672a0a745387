#include "inspect/inspect_program.h"

#include <memory>
#include <optional>
#include <sstream>

#include "analyzer/model/constants.h"
#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/output_file.h"
#include "inspect/checks.h"
#include "inspect/frequency_figures.h"
#include "inspect/inspect_error.h"
#include "inspect/inspect_options.h"
#include "inspect/inspect_report.h"
#include "session/session_model.h"

namespace vorelix::inspect {
using namespace analyzer;
using namespace common;

namespace {

std::string lower_first(std::string message) {
  if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z') message[0] += 'a' - 'A';
  return message;
}

std::string environment_text(const Model& model) {
  if (!over_ground(model)) return "free space";
  if (model.media_count == 0) return "perfect ground";
  return "ground of " + std::to_string(model.media_count) +
         (model.media_count == 1 ? " medium" : " media");
}

int inspect(const InspectOptions& options) {
  const Constants constants = make_constants();
  std::unique_ptr<Model> model;
  try {
    model = session::model_from_session(options.session, constants);
  } catch (const session::SessionError& error) {
    throw InspectError{error.message};
  }
  const std::vector<Finding> findings = run_checks(*model);

  std::optional<FrequencyFigures> figures;
  if (options.frequency_mhz) {
    figures = solve_at(*model, constants, *options.frequency_mhz).figures;
  }

  AntennaSummary antenna{shown_text(options.session), static_cast<double>(model->frequency_mhz),
                         model->wire_count, model->pulse_count, environment_text(*model)};
  OutputFile out("-");
  if (options.json) {
    write_json(out.stream(), antenna, findings, figures);
  } else {
    write_table(out.stream(), antenna, findings, figures);
  }
  out.commit();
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
