/*
 * Parses plotdat's command line into a PlotdatOptions and holds the --help text, throwing
 * UsageError with a message for any wrong argument. parse_plotdat_options walks the arguments
 * once, sorting them into option settings and plain names, while the helpers check --floor and
 * --size values and picture suffixes. Only after the walk does it apply the rules that involve
 * several options and split off the last name as the picture, so options may stand anywhere among
 * the names.
 */
#include "plotdat/plotdat_options.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

namespace vorelix::plotdat {

namespace {

bool is_picture_name(const std::string& name) {
  // A name shorter than ".png" has no room for the suffix; the test ignores letter case, so
  // "A.PNG" counts.
  if (name.size() < 4) return false;
  std::string suffix = name.substr(name.size() - 4);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".png" || suffix == ".svg";
}

double parse_floor(const std::string& text) {
  char* end = nullptr;
  // strtod must consume the whole text, so "12dB" stops at 'd' and is refused. An empty text is
  // tested apart because end then points at its terminator. "inf" and "nan" parse but are refused
  // as not finite.
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(value)) {
    throw UsageError{"--floor: \"" + text + "\" is not a finite number of dB"};
  }
  return value;
}

std::pair<int, int> parse_size(const std::string& text) {
  // At most six digits per side keeps stoi within int, and the bounds check then decides, so
  // "50x600" and "9000x600" get the same message.
  static const std::regex kSize(R"((\d{1,6})x(\d{1,6}))");
  std::smatch m;
  if (std::regex_match(text, m, kSize)) {
    const int width = std::stoi(m[1]);
    const int height = std::stoi(m[2]);
    if (width >= kMinPictureSide && width <= kMaxPictureSide && height >= kMinPictureSide &&
        height <= kMaxPictureSide) {
      return {width, height};
    }
  }
  throw UsageError{"--size: give the size as WIDTHxHEIGHT in pixels, each from " +
                   std::to_string(kMinPictureSide) + " to " + std::to_string(kMaxPictureSide) +
                   ", for example 900x600"};
}

}  // namespace

PlotdatOptions parse_plotdat_options(const std::vector<std::string>& args) {
  PlotdatOptions o;
  std::vector<std::string> names;
  // After "--" every argument is a name, even one that starts with '-'.
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and any argument not starting with '-' are names.
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      names.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    // Only a long option splits at the first '=': "--title=A=B" gives the name --title and the
    // value "A=B", while "-h=x" stays one unknown name.
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    // A flag refuses an attached value, so "--db=1" is an error.
    const auto flag = [&](bool& target) {
      if (value) throw UsageError{name + ": takes no value"};
      target = true;
    };
    // Takes the attached value, even an empty one after '='; otherwise it consumes the next
    // argument whatever it looks like, so "--title --db" sets the title to "--db".
    const auto text = [&]() -> std::string {
      if (value) return *value;
      if (i + 1 >= args.size()) throw UsageError{name + ": expected one argument"};
      return args[++i];
    };
    if (name == "-h" || name == "--help") {
      flag(o.help);
    } else if (name == "--zenith") {
      flag(o.zenith);
    } else if (name == "--mirror") {
      flag(o.mirror);
    } else if (name == "--phase") {
      flag(o.phase);
    } else if (name == "--db") {
      flag(o.db);
    } else if (name == "--linear") {
      flag(o.linear);
    } else if (name == "--title") {
      // A repeated text option keeps its last value.
      o.title = text();
    } else if (name == "--xlabel") {
      o.xlabel = text();
    } else if (name == "--ylabel") {
      o.ylabel = text();
    } else if (name == "--y2label") {
      o.y2label = text();
    } else if (name == "--legend") {
      // Each --legend appends, so legends name the curves in the order given.
      o.legends.push_back(text());
    } else if (name == "--floor") {
      o.floor = parse_floor(text());
    } else if (name == "--size") {
      o.size = parse_size(text());
    } else {
      throw UsageError{"unknown option " + name};
    }
  }
  // Help skips the checks below, so "plotdat --help" needs no file name.
  if (o.help) return o;
  if (o.db && o.linear) throw UsageError{"--db and --linear exclude each other"};
  if (names.empty()) throw UsageError{"give at least one plot data file"};
  // The last name is the picture only when another name remains; a single "a.png" is taken as the
  // input, and its picture name is also a.png.
  if (names.size() > 1 && is_picture_name(names.back())) {
    o.output = names.back();
    names.pop_back();
  } else {
    // "dir/run.DAT" gives "dir/run.png"; a name without an extension gets ".png" appended.
    o.output = std::filesystem::path(names.front()).replace_extension(".png").string();
  }
  if (!is_picture_name(o.output)) throw UsageError{"the picture name must end in .png or .svg"};
  o.inputs = names;
  return o;
}

std::string plotdat_help() {
  return std::string(kUsage) + R"(

Draws plot data files of postproc (name.DAT) as a PNG or SVG picture with
gnuplot (Debian package gnuplot-nox).  The last name is the picture when it
ends in .png or .svg; otherwise the picture is FILE.png next to the first
file.  Several files are drawn into one picture when all are of format 1 or
all of format 3; the first sets the axes.

The plot format is read from the file: a first line of 4 numbers is format 1
(one ordinate scale), of 6 numbers format 2 (two scales: the last curve on the
right, the others on the left), of 2 numbers (a row) format 3 (polar: the
abscissa is the angle in degrees, the ordinate the radius).  In formats 1 and
2 rows of -999 or below (no field) are left out of their curve.

options:
  --title TEXT     title above the picture (default: the file names)
  --xlabel TEXT    abscissa title, with its unit (polar: what the angle is)
  --ylabel TEXT    ordinate title (format 2: left scale; polar: what the
                   radius is)
  --y2label TEXT   format 2: title of the right scale
  --legend NAME    name of the next curve in the legend (give it once per
                   curve, in file order)
  --zenith         polar: the angle is a zenith angle; 0 degrees at the top,
                   growing clockwise
  --mirror         polar: draw each curve also at the negative angles (the
                   other half of a cut symmetric about 0 degrees, such as the
                   elevation cut of a vertical dipole in free space)
  --phase          format 2: the right-scale curve is the phase of the curve
                   before it; a point where that magnitude is 0 has no phase
                   and is left out
  --db             polar: the ordinates are dB values
  --linear         polar: the ordinates are radii as they stand (default:
                   dB when any ordinate is below 0)
  --floor DB       polar dB plots: the value at the centre; lower values are
                   drawn there (default 40 dB below the peak rounded up to
                   10 dB)
  --size WxH       picture size in pixels (default 960x640, polar 760x760;
                   each side 100 to 8000)
  -h, --help       this text

Texts are drawn as typed (no markup); a text or file name holding a control
character (a line end, a tab, ...) is refused.  Exit status: 0 picture
written, 1 a file could not be read or written or gnuplot failed (the old
picture is left as it was), 2 a wrong command line.
)";
}

}  // namespace vorelix::plotdat
