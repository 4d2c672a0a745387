/*
 * Parses patview's arguments into PatviewOptions in one pass, throwing UsageError with a message
 * naming the argument at the first problem. An argument with a leading dash must be a known option
 * and may appear only once. The four value options consume the next argument, whatever it looks
 * like; any other argument is the pattern file. Checks that involve several options run after the
 * pass. help_text appends the long explanation to the usage line.
 */
#include "patview/patview_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace vorelix::patview {

namespace {

// Strictly longer than the tail, so a bare ".png" is refused; the name needs something before its
// extension.
bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() > tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A whole text that is a finite number; nothing otherwise.
std::optional<double> number(const std::string& text) {
  // Refused explicitly because strtod on an empty text would end at its end and seem to have read
  // 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno only on a range error and never clears it, so it is reset first.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be consumed, so "12dB" is refused. "inf" and "nan" parse but fail the
  // finiteness check.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

figures::Direction parse_front(const std::string& text) {
  // Splits at the first comma, so "10,20,30" leaves "20,30" as the zenith text, which fails the
  // number check.
  const std::size_t comma = text.find(',');
  const std::string why = "--front " + text +
                          ": give the forward direction as AZ,ZEN, the azimuth and the zenith "
                          "angle in degrees, the zenith angle from 0 to 180";
  if (comma == std::string::npos) throw UsageError{why};
  const auto azimuth = number(text.substr(0, comma));
  const auto zenith = number(text.substr(comma + 1));
  if (!azimuth || !zenith || *zenith < 0 || *zenith > 180) throw UsageError{why};
  // The text gives AZ first; the Direction is built zenith first. Only the zenith angle is
  // range-checked.
  return {*zenith, *azimuth};
}

std::string picture_name(const std::string& option, const std::string& name) {
  if (!ends_with(name, ".png") && !ends_with(name, ".svg")) {
    throw UsageError{option + " " + name + ": the picture's name must end in .png or .svg"};
  }
  return name;
}

}  // namespace

PatviewOptions parse_options(const std::vector<std::string>& args) {
  PatviewOptions options;
  std::set<std::string> seen;
  // Tracked only to refuse it with --json; the table is printed by default anyway.
  bool figures = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help returns at once: arguments before it have been checked, later ones are not.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    // A lone "-" is not an option and is taken as the pattern file's name.
    if (arg.size() > 1 && arg[0] == '-') {
      const bool takes_value =
          arg == "--picture" || arg == "--cuts" || arg == "--floor" || arg == "--front";
      if (!takes_value && arg != "--figures" && arg != "--json") {
        throw UsageError{"unknown option " + arg};
      }
      // Flags count too, so "--json --json" is refused.
      if (!seen.insert(arg).second) throw UsageError{arg + " given twice"};
      if (arg == "--figures") figures = true;
      if (arg == "--json") options.json = true;
      if (!takes_value) continue;
      // The value is taken even when it begins with a dash, so "--floor -5" reaches the floor
      // check and is refused there.
      if (i + 1 >= args.size()) throw UsageError{arg + " wants a value"};
      const std::string& value = args[++i];
      if (arg == "--picture") options.picture = picture_name(arg, value);
      if (arg == "--cuts") options.cuts = picture_name(arg, value);
      if (arg == "--front") options.front = parse_front(value);
      if (arg == "--floor") {
        const auto floor = number(value);
        // Zero is refused as well as negatives: the pictures need a radius range above 0.
        if (!floor || *floor <= 0) {
          throw UsageError{"--floor " + value +
                           ": the floor is a number of decibels below the maximum, above 0"};
        }
        options.floor_db = *floor;
      }
      continue;
    }
    // A second non-option argument is refused, naming both files.
    if (!options.pattern_file.empty()) {
      throw UsageError{"one pattern file at a time: " + options.pattern_file + " and " + arg};
    }
    options.pattern_file = arg;
  }
  if (options.pattern_file.empty()) throw UsageError{"no pattern file given"};
  if (figures && options.json) {
    throw UsageError{"--figures and --json: the figures are printed one way or the other"};
  }
  // The names are compared as text only.
  if (!options.picture.empty() && options.picture == options.cuts) {
    throw UsageError{"--picture and --cuts name the same file " + options.picture};
  }
  return options;
}

// The usage line followed by the long explanation of the options and the exit status.
std::string help_text() {
  return std::string(kUsage) + R"(

Reads a pattern result file written by analyzer (menu P, kind D: gains in dBi,
or kind V: field strength in V/m) and prints the figures that judge the
pattern, for the total and for the theta (vertical) and phi (horizontal)
components:
  maximum and its direction (zenith angle from the z axis, azimuth from x);
  half-power (-3 dB) beamwidths in the elevation cut and in the azimuth cut
    through the maximum, interpolated between the file's directions, or "not
    closed within the file's grid" where the gain does not fall 3 dB inside it;
  front-to-back: forward gain against the opposite direction (over ground,
    where the file stops at the horizon: the same elevation, azimuth + 180);
  front-to-rear: forward gain against the largest gain of the rear half-space;
  take-off angle: the elevation of the maximum, for a file over ground;
  average gain over the directions of the file, weighted by solid angle; over
    the whole sphere (or the upper half-space over ground) it is a power budget.
For kind V the gains are decibels relative to the largest field, and the
maxima are also given in V/m.

Options:
  --figures          print the figures as a table (the default)
  --json             print the figures as JSON instead, for scripts
  --picture OUT      draw the total gain as a 3-D surface (distance from the
                     centre = gain above the floor, coloured by gain) into OUT,
                     PNG or SVG by its extension; a file covering part of the
                     sphere draws that part
  --cuts OUT         draw the elevation and azimuth polar cuts through the
                     maximum side by side, with the -3 dB points, the maximum
                     and the front-to-back ratio written on them
  --floor DB         the pictures' centre lies DB decibels below the maximum
                     (default 30); gains below the floor are drawn at it
  --front AZ,ZEN     measure front-to-back and front-to-rear from this forward
                     direction (degrees; it must be a direction of the file)
                     instead of the maximum's
  --help             this text

Exit status: 0 done; 1 the pattern file cannot be read or used, or a picture
cannot be written; 2 a bad command line.
)";
}

}  // namespace vorelix::patview
