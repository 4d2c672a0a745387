// inspect: the command line and the checks of a session's antenna.  First
// byte even: the rest is the argument list, arguments separated by NUL bytes;
// the options are read in a scratch directory holding a session script, the
// geometry deck and the printer spool.  A refusal has exit status 2 and a
// message without control characters before its usage line; accepted options
// name a session, a frequency finite, above 0 and at most 1E6 MHz, a view
// with an elevation within +-90, a picture ending in .png or .svg that
// reaches no reserved file; reading them touches no file.  First byte odd:
// the rest is a session script, read as sweep and inspect read it, and every
// check runs on its antenna: each finding has a known name, a finite value
// and limit, and wires and pulses within the antenna (a source or load on a
// missing pulse names that pulse).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/model/constants.h"
#include "common/file_identity.h"
#include "common/file_names.h"
#include "fuzz/support/fuzz_support.h"
#include "inspect/checks.h"
#include "inspect/inspect_error.h"
#include "inspect/inspect_options.h"
#include "session/session_model.h"

namespace {

using namespace vorelix;
using namespace vorelix::inspect;

constexpr std::size_t kMaxArguments = 16;

const std::set<std::string> kChecks = {"segment_count_not_whole",
                                       "segment_too_long",
                                       "segment_too_short",
                                       "segment_too_thick",
                                       "duplicate_wire",
                                       "overlapping_wires",
                                       "end_on_wire_middle",
                                       "wires_cross",
                                       "ends_not_joined",
                                       "junction_many_wires",
                                       "junction_radius_ratio",
                                       "junction_segment_ratio",
                                       "below_ground",
                                       "in_ground_plane",
                                       "end_near_ground",
                                       "touches_ground",
                                       "ground_in_free_space",
                                       "source_no_pulse",
                                       "sources_same_pulse",
                                       "load_no_pulse",
                                       "distributed_load"};

void options_case(std::string_view input) {
  const std::vector<std::string> args = fuzz::arguments_from(input, kMaxArguments);
  fuzz::write_whole_file("a.session", "C\n7\n");
  fuzz::write_whole_file("VORELIX.INP", std::string(30, '\0'));
  fuzz::write_whole_file("LPT1.PRN", "printout\f");
  const std::vector<std::string> before = fuzz::files_here();
  try {
    const InspectOptions options = parse_options(args);
    if (!options.help) {
      if (options.session.empty() || common::has_control_character(options.session))
        fuzz::property_failed("a session name accepted", options.session);
      if (options.frequency_mhz && (!std::isfinite(*options.frequency_mhz) ||
                                    *options.frequency_mhz <= 0 || *options.frequency_mhz > 1e6))
        fuzz::property_failed("a frequency accepted", input);
      if (options.view_elevation && !(std::abs(*options.view_elevation) <= 90))
        fuzz::property_failed("an elevation accepted", input);
      if (!options.picture.empty()) {
        const std::string& p = options.picture;
        if (common::has_control_character(p))
          fuzz::property_failed("a picture name with a control character accepted", p);
        // The scratch directory's a.session is reserved only when it is the
        // run's session script (or its --currents file).
        for (const std::string& reserved : {options.session, options.currents,
                                            std::string("VORELIX.INP"), std::string("LPT1.PRN")}) {
          if (p != "-" && !reserved.empty() && common::same_file(p, reserved))
            fuzz::property_failed("a picture name reaching a reserved file accepted", p);
        }
      }
    }
  } catch (const InspectError& error) {
    if (error.exit_status != kExitBadCommandLine)
      fuzz::property_failed("a command-line refusal without exit status 2", error.message);
    const std::string_view first =
        std::string_view(error.message).substr(0, error.message.find('\n'));
    if (common::has_control_character(first))
      fuzz::property_failed("a control character in a message", error.message);
  }
  if (fuzz::files_here() != before) fuzz::property_failed("reading the options made a file", input);
}

void session_case(std::string_view script) {
  fuzz::write_whole_file("s.session", std::string(script));
  const analyzer::Constants constants = analyzer::make_constants();
  std::unique_ptr<analyzer::Model> model;
  try {
    model = session::model_from_session("s.session", constants);
  } catch (const session::SessionError&) {
    return;
  }
  for (const Finding& f : run_checks(*model)) {
    if (kChecks.count(f.check) == 0) fuzz::property_failed("an unknown check", f.check);
    if (!std::isfinite(f.value) || !std::isfinite(f.limit))
      fuzz::property_failed("a finding without a finite value or limit", f.check);
    if (f.wire < 0 || f.wire > model->wire_count || f.other_wire < 0 ||
        f.other_wire > model->wire_count)
      fuzz::property_failed("a finding names a wire the antenna does not have", f.check);
    const bool missing_pulse = f.check == "source_no_pulse" || f.check == "load_no_pulse";
    if (!missing_pulse && (f.pulse < 0 || f.pulse > model->pulse_count))
      fuzz::property_failed("a finding names a pulse the antenna does not have", f.check);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fuzz::ScratchDirectory scratch;
  if (data[0] % 2 == 0) {
    options_case(input);
  } else {
    session_case(input);
  }
  return 0;
}
