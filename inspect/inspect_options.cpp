/*
 * Turns the inspect arguments into InspectOptions in two stages. The loop accepts each known
 * option once and keeps the values of --frequency and --view as raw text. After the loop, checks
 * run in a fixed order: --session must be present, file names must be usable, the picture name
 * must end in .png or .svg and must not be standard output, the frequency and view must parse, and
 * the picture must not reach a reserved file. Every refusal is an InspectError carrying the
 * bad-command-line status 2. --help returns at once, so arguments after it are not looked at.
 */
#include "inspect/inspect_options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "common/file_names.h"
#include "common/output_file.h"
#include "common/reserved_files.h"
#include "inspect/inspect_error.h"

namespace vorelix::inspect {
using namespace common;

namespace {

// Every command-line error goes through here so that it exits with status 2 rather than the
// default failure status.
InspectError bad(std::string message) { return {std::move(message), kExitBadCommandLine}; }

// The text must be strictly longer than the tail, so a bare ".svg" matches neither suffix and is
// refused.
bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() > tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void check_file_name(const std::string& option, const std::string& name) {
  if (name.empty()) throw bad(option + " wants a file name, not an empty text");
  if (has_control_character(name)) {
    throw bad(option + " " + common::shown_text(name) +
              ": a file name may not hold control characters");
  }
}

// The whole text as one finite number, or nothing.
std::optional<double> whole_number(const std::string& text) {
  // Needed because strtod leaves end at the start of an empty text, which would then equal the end
  // and pass as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The parse must consume every character, so "12abc" is refused; "inf" and "nan" parse but fail
  // isfinite; leading blanks are skipped by strtod and accepted.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

InspectOptions parse_options(const std::vector<std::string>& args) {
  InspectOptions options;
  std::set<std::string> seen;
  std::string frequency_text, view_text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      return options;
    }
    const bool takes_value = name == "--session" || name == "--frequency" || name == "--currents" ||
                             name == "--picture" || name == "--view";
    // Any argument that is not one of the known option names is refused, including stray values
    // and "-".
    if (!takes_value && name != "--json") {
      throw bad("unknown argument " + common::shown_text(name) + "\n" + kUsage);
    }
    // seen is keyed by the option name, so a repeated --json is refused as well.
    if (!seen.insert(name).second) throw bad(name + " given twice");
    if (name == "--json") {
      options.json = true;
      continue;
    }
    // The next argument is taken as the value even when it begins with "--".
    if (i + 1 >= args.size()) throw bad(name + " wants a value\n" + kUsage);
    // Pre-incrementing consumes the value so the loop does not read it as an option.
    const std::string& value = args[++i];
    if (name == "--session") options.session = value;
    if (name == "--frequency") frequency_text = value;
    if (name == "--currents") options.currents = value;
    if (name == "--picture") options.picture = value;
    if (name == "--view") view_text = value;
  }
  if (seen.count("--session") == 0) throw bad("no --session FILE\n" + std::string(kUsage));
  check_file_name("--session", options.session);
  if (seen.count("--currents") != 0) check_file_name("--currents", options.currents);
  if (seen.count("--picture") != 0) {
    check_file_name("--picture", options.picture);
    if (names_standard_output(options.picture)) {
      throw bad("--picture " + options.picture +
                ": the table goes to standard output; give the picture a file name");
    }
    // The suffix test is case-sensitive, so "OUT.PNG" is refused.
    if (ends_with(options.picture, ".svg")) {
      options.svg = true;
    } else if (!ends_with(options.picture, ".png")) {
      throw bad("--picture " + common::shown_text(options.picture) +
                ": the name must end in .png or .svg");
    }
  }
  if (seen.count("--frequency") != 0) {
    options.frequency_mhz = whole_number(frequency_text);
    // The accepted range is above 0 and up to 1e6 MHz; for example "0" and "2e6" are refused, and
    // "14.2" is accepted.
    if (!options.frequency_mhz || *options.frequency_mhz <= 0 || *options.frequency_mhz > 1e6) {
      throw bad("--frequency " + common::shown_text(frequency_text) +
                ": the frequency must be a number above 0 and at most 1000000 MHz");
    }
  }
  if (seen.count("--view") != 0) {
    // The text splits at the first comma; "30,10,5" leaves "10,5" as the elevation, which fails
    // whole_number, and text with no comma has no elevation and is refused.
    const std::size_t comma = view_text.find(',');
    const auto az = whole_number(view_text.substr(0, comma));
    const auto el =
        comma == std::string::npos ? std::nullopt : whole_number(view_text.substr(comma + 1));
    // Only the elevation is bounded; the azimuth may be any finite number.
    if (!az || !el || *el < -90 || *el > 90) {
      throw bad("--view " + common::shown_text(view_text) +
                ": the view must be AZ,EL in degrees, the elevation from -90 to 90");
    }
    options.view_azimuth = az;
    options.view_elevation = el;
  }
  // Runs last, after the session and currents names have been read, so both can be compared with
  // the picture name.
  if (!options.picture.empty()) {
    const std::vector<ReservedFile> reserved = {{kGeometryDeckFile, "the geometry deck"},
                                                {kPrinterSpoolFile, "the printer spool file"},
                                                {options.session, "the session script"},
                                                {options.currents, "the --currents file"}};
    if (const ReservedFile* file = reserved_file_reached(options.picture, reserved)) {
      throw bad("--picture " + common::shown_text(options.picture) + " is " +
                std::string(file->role) + ": give another name");
    }
  }
  return options;
}

}  // namespace vorelix::inspect
