/*
 * Turns the sweep's argument list into a SweepOptions and refuses bad command lines with exit
 * status 2. parse_options reads each option and its value in one pass, then checks the whole set
 * in order: the required and exclusive options, the file names, the Touchstone name, z0, the plot
 * extension, and then the band, the pattern grid and the forward direction. --front is read
 * against the already parsed --pattern grid. check_output_names compares the output names with the
 * reserved files and with each other. check_ports needs the loaded model to compare the Touchstone
 * port count with its sources.
 */
#include "sweep/sweep_options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "common/file_names.h"
#include "common/output_file.h"
#include "common/reserved_files.h"
#include "sweep/port_matrix.h"
#include "sweep/sweep_error.h"
#include "sweep/touchstone.h"

namespace vorelix::sweep {
using namespace common;

namespace {

// The text must be strictly longer than the tail, so a plot name of only ".png" does not match and
// is refused.
bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() > tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Shared by every file option; each message starts with the option, so the user sees which value
// was refused.
void check_file_name(const std::string& option, const std::string& name) {
  if (name.empty()) throw command_line_error(option + " wants a file name, not an empty text");
  if (has_control_character(name)) {
    throw command_line_error(option + " " + common::shown_text(name) +
                             ": a file name may not hold control characters");
  }
}

}  // namespace

SweepOptions parse_options(const std::vector<std::string>& args) {
  SweepOptions options;
  // Holds each option given, so a repeat is refused. The later checks also ask it which options
  // were present, because an empty value cannot tell an absent option from an empty text.
  std::set<std::string> seen;
  // These texts are kept until the loop ends and are parsed only after every option is known.
  std::string z0_text, pattern_text, front_text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Options read so far are returned unchecked, so "--session x --help" only prints help; an
    // error met earlier in the list still throws first.
    if (name == "--help" || name == "-h") {
      options.help = true;
      return options;
    }
    if (name != "--session" && name != "--band" && name != "--z0" && name != "--csv" &&
        name != "--plot" && name != "--pattern" && name != "--front" && name != "--log" &&
        name != "--touchstone") {
      throw command_line_error("unknown argument " + common::shown_text(name) + "\n" + kUsage);
    }
    // Repetition is judged by exact spelling, so --band and --log do not clash here; their clash
    // is caught after the loop.
    if (!seen.insert(name).second) throw command_line_error(name + " given twice");
    // Each option takes exactly the next argument, even one starting with "--": in "--csv --plot",
    // "--plot" becomes the csv name.
    if (i + 1 >= args.size()) throw command_line_error(name + " wants a value\n" + kUsage);
    const std::string& value = args[++i];
    if (name == "--session") options.session = value;
    // --band and --log share band_text; after the loop, the option that was seen decides which
    // parser reads it.
    if (name == "--band" || name == "--log") options.band_text = value;
    if (name == "--z0") z0_text = value;
    if (name == "--csv") options.csv = value;
    if (name == "--plot") options.plot = value;
    if (name == "--pattern") pattern_text = value;
    if (name == "--front") front_text = value;
    if (name == "--touchstone") options.touchstone = value;
  }
  if (seen.count("--session") == 0) {
    throw command_line_error("no --session FILE\n" + std::string(kUsage));
  }
  if (seen.count("--band") != 0 && seen.count("--log") != 0) {
    throw command_line_error("--band and --log both give the frequencies: give one of them");
  }
  const bool logarithmic = seen.count("--log") != 0;
  if (seen.count("--band") == 0 && !logarithmic) {
    throw command_line_error("no --band START,STOP,STEP\n" + std::string(kUsage));
  }
  // --session is required, so its name is always checked. The others are checked only when given,
  // so an absent option keeps its empty default, which means none or standard output.
  check_file_name("--session", options.session);
  if (seen.count("--csv") != 0) check_file_name("--csv", options.csv);
  if (seen.count("--plot") != 0) check_file_name("--plot", options.plot);
  if (seen.count("--touchstone") != 0) {
    check_file_name("--touchstone", options.touchstone);
    // With "-" as the Touchstone output, the table must go to a named file so that the two never
    // share standard output. touchstone_ports stays 0 here.
    if (names_standard_output(options.touchstone)) {
      if (options.csv.empty() || names_standard_output(options.csv)) {
        throw command_line_error("--touchstone " + options.touchstone +
                                 ": the table goes to standard output already: give --csv FILE");
      }
    } else if (const std::optional<int> ports = touchstone_ports(options.touchstone)) {
      options.touchstone_ports = *ports;
    } else {
      throw command_line_error("--touchstone " + options.touchstone +
                               ": the name must end in .sNp, N the number of ports (the "
                               "sources): .s1p, .s2p, ...");
    }
  }
  if (seen.count("--z0") != 0) {
    // strtod must consume the whole text: "50ohm" stops at 'o' and is refused. "inf" and "nan"
    // fail isfinite, while "", "0" and negative values fail the bound.
    char* end = nullptr;
    options.z0 = std::strtod(z0_text.c_str(), &end);
    if (end != z0_text.c_str() + z0_text.size() || !std::isfinite(options.z0) || options.z0 <= 0) {
      throw command_line_error("--z0 " + common::shown_text(z0_text) +
                               ": the line impedance must be a number above 0 ohms");
    }
  }
  // The format follows the suffix; the comparison is case-sensitive, so "out.PNG" is refused.
  if (!options.plot.empty()) {
    if (ends_with(options.plot, ".png")) {
      options.plot_format = PlotFormat::png;
    } else if (ends_with(options.plot, ".svg")) {
      options.plot_format = PlotFormat::svg;
    } else {
      throw command_line_error("--plot " + options.plot + ": the name must end in .png or .svg");
    }
  }
  // The band is parsed after every name check, so a bad file name is reported before a bad band.
  options.band = logarithmic ? parse_log_band(options.band_text) : parse_band(options.band_text);
  if (seen.count("--pattern") != 0) options.pattern = parse_pattern_request(pattern_text);
  if (seen.count("--front") != 0) {
    // seen covers the whole list, so --front may come before --pattern; it is parsed against the
    // grid and stored inside it.
    if (!options.pattern) {
      throw command_line_error("--front wants --pattern: the forward direction is one of its grid");
    }
    options.pattern->front = parse_front(front_text, *options.pattern);
  }
  return options;
}

std::string help_text() {
  return std::string(kUsage) + R"(

Solves the antenna of an analyzer session script at every frequency of a band
and writes a CSV table (per frequency and source: impedance, SWR, return loss,
current, power), then the resonances and the best match on standard error;
optionally a picture, the pattern figures and a Touchstone file of the
sources as ports.

Options:
  --session FILE     the analyzer session script that defines the antenna
  --band START,STOP,STEP
                     the frequencies in MHz, STOP included when reached
  --log START,STOP,POINTS
                     instead of --band: POINTS frequencies from START to STOP
                     MHz (both included) in equal ratios, as broadband
                     antennas are swept
  --z0 OHMS          the feed line impedance of SWR and return loss (50)
  --csv FILE         the table into FILE (CR LF lines); - or none: standard
                     output
  --plot OUT         SWR, R and X over the band, PNG or SVG by its extension
  --pattern ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT
                     at every frequency, the far-field gain (dBi) over this
                     grid of zenith and azimuth angles, as the analyzer's
                     pattern command computes it for the same answers; adds
                     the columns max_gain_dbi, max_zenith_deg,
                     max_azimuth_deg, front_to_back_db, front_to_rear_db,
                     beamwidth_elevation_deg, beamwidth_azimuth_deg (the
                     pattern figures patview gives); at most 65341
                     directions, zenith angles from 0 to 180
  --front AZ,ZEN     the forward direction of front-to-back and front-to-rear
                     (a direction of the --pattern grid); default: the
                     direction of the maximum gain at each frequency
  --touchstone FILE.sNp
                     the S-parameters (Touchstone 1.1, real and imaginary
                     parts, reference impedance --z0) of the antenna's N
                     sources as N ports: port j is source j driven at 1 V
                     while the others are short-circuited (0 V); the
                     session's source voltages do not enter; N in the name
                     must be the number of sources; - : standard output
                     (then --csv FILE)
  --help             this text
)";
}

// Each output is checked against the reserved files and against the outputs checked before it: csv
// against the deck, the spool and the session; touchstone against those and csv; plot against all
// of them.
void check_output_names(const SweepOptions& options) {
  std::vector<ReservedFile> reserved = {{kGeometryDeckFile, "the geometry deck"},
                                        {kPrinterSpoolFile, "the printer spool file"},
                                        {options.session, "the session script"}};
  auto check = [&](const char* option, const std::string& name) {
    // An empty name or standard output reaches no file, so it is never refused.
    if (name.empty() || names_standard_output(name)) return;
    if (const ReservedFile* file = reserved_file_reached(name, reserved)) {
      throw command_line_error(std::string(option) + " " + name + " is " + std::string(file->role) +
                               ": give another name");
    }
  };
  check("--csv", options.csv);
  // Pushed only after its own check, so no name is ever compared with itself.
  reserved.push_back({options.csv, "the --csv file"});
  check("--touchstone", options.touchstone);
  reserved.push_back({options.touchstone, "the --touchstone file"});
  check("--plot", options.plot);
}

void check_ports(const SweepOptions& options, const analyzer::Model& model) {
  // Without a Touchstone output there is nothing to compare.
  if (options.touchstone.empty()) return;
  const int sources = model.source_count;
  // A count of 0 comes from "-", whose name gives no count; a count taken from a name must equal
  // the source count, for example "ant.s3p" for three sources.
  if (options.touchstone_ports != 0 && options.touchstone_ports != sources) {
    throw command_line_error("--touchstone " + options.touchstone + ": a file of " +
                             std::to_string(options.touchstone_ports) +
                             (options.touchstone_ports == 1 ? " port" : " ports") +
                             ", but the antenna of " + options.session + " has " +
                             std::to_string(sources) + (sources == 1 ? " source" : " sources") +
                             ": name it .s" + std::to_string(sources) + "p");
  }
  // A pair.first of 0 is read as no two sources sharing a pulse.
  if (const SourcePair pair = sources_sharing_a_pulse(model); pair.first != 0) {
    throw command_line_error("--touchstone " + options.touchstone + ": sources " +
                             std::to_string(pair.first) + " and " + std::to_string(pair.second) +
                             " drive the same pulse: they cannot be two ports");
  }
}

}  // namespace vorelix::sweep
