// sweep's command line: the input is the argument list, arguments separated
// by NUL bytes (so that an argument may hold a line end or any other byte).
// The options are read and the output names checked against the files they
// may not replace, in a scratch directory holding a session script, the
// geometry deck and the printer spool.  Properties: a refusal is a
// command-line error (exit status 2) whose message holds no control
// character but its line ends before the usage; accepted options hold a
// band of 1 to kMaxFrequencies frequencies, finite, rising, at most the
// analyzer's 1E9 MHz and printed each differently, a z0 finite and above 0,
// and output names that are not empty, hold no control character and do
// not reach a reserved file, a Touchstone name ending in the .sNp its
// number of ports is read from; and checking touches no file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/dialogues/entry_ranges.h"
#include "common/file_identity.h"
#include "common/file_names.h"
#include "common/output_file.h"
#include "fuzz/support/fuzz_support.h"
#include "sweep/sweep_error.h"
#include "sweep/sweep_options.h"
#include "sweep/touchstone.h"

namespace {

using namespace vorelix;
using namespace vorelix::sweep;

constexpr std::size_t kMaxArguments = 16;

void check_accepted(const SweepOptions& options, std::string_view input) {
  if (options.help) return;
  const Band& band = options.band;
  if (band.mhz.empty() || band.mhz.size() > static_cast<std::size_t>(kMaxFrequencies) ||
      band.mhz.size() != band.text.size()) {
    fuzz::property_failed("the band's size is out of bounds", input);
  }
  for (std::size_t f = 0; f < band.mhz.size(); ++f) {
    if (!std::isfinite(band.mhz[f]) || band.mhz[f] <= 0 || band.mhz[f] > analyzer::kMaxFrequencyMhz)
      fuzz::property_failed("a frequency is not finite or out of range", band.text[f]);
    if (f > 0 && (band.mhz[f] <= band.mhz[f - 1] || band.text[f] == band.text[f - 1]))
      fuzz::property_failed("two frequencies print or compute alike", band.text[f]);
  }
  if (!std::isfinite(options.z0) || options.z0 <= 0) fuzz::property_failed("z0 accepted", input);
  if (!options.touchstone.empty() && !common::names_standard_output(options.touchstone) &&
      touchstone_ports(options.touchstone) != options.touchstone_ports)
    fuzz::property_failed("a Touchstone name accepted whose ports are not its .sNp", input);
  for (const std::string* name : {&options.csv, &options.plot, &options.touchstone}) {
    if (common::has_control_character(*name))
      fuzz::property_failed("an output name with a control character accepted", *name);
    // The scratch directory's a.session is reserved only when it is the run's
    // session script; another name leaves it an ordinary file.
    for (const std::string& reserved :
         {options.session, std::string("VORELIX.INP"), std::string("LPT1.PRN")}) {
      if (!name->empty() && !reserved.empty() && common::same_file(*name, reserved))
        fuzz::property_failed("an output name reaching a reserved file accepted", *name);
    }
  }
}

void check_refusal(const SweepError& error) {
  if (error.exit_status != kExitBadCommandLine)
    fuzz::property_failed("a command-line refusal without exit status 2", error.message);
  const std::string_view first_line =
      std::string_view(error.message).substr(0, error.message.find('\n'));
  if (common::has_control_character(first_line))
    fuzz::property_failed("a control character in a message", error.message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> args = fuzz::arguments_from(input, kMaxArguments);
  const fuzz::ScratchDirectory scratch;
  fuzz::write_whole_file("a.session", "C\n7\n");
  fuzz::write_whole_file("VORELIX.INP", std::string(30, '\0'));
  fuzz::write_whole_file("LPT1.PRN", "printout\f");
  const std::vector<std::string> before = fuzz::files_here();
  try {
    const SweepOptions options = parse_options(args);
    check_output_names(options);
    check_accepted(options, input);
  } catch (const SweepError& error) {
    check_refusal(error);
  }
  if (fuzz::files_here() != before)
    fuzz::property_failed("checking the options made a file", input);
  return 0;
}
