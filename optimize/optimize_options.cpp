/*
 * Turns the argument list into an OptimizeOptions in two passes. The loop checks only option
 * names, refuses repeats and stores each value's raw text. The checks after it run in a fixed
 * order: required options, file names, numbers, goals, the pattern grid and --front, then the
 * directions of gain goals. The first error met is the one reported, always as an OptimizeError
 * with exit status 2. check_output_names is a separate step that needs the parsed options, since
 * it compares the output names with the session template's name.
 */
#include "optimize/optimize_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include "common/file_names.h"
#include "common/output_file.h"
#include "common/reserved_files.h"
#include "figures/pattern_figures.h"
#include "optimize/optimize_error.h"
#include "optimize/session_template.h"
#include "sweep/sweep_error.h"

namespace vorelix::optimize {
using namespace common;

namespace {

// Accepts only a text that strtod consumes whole and that gives a finite number without ERANGE.
// "0.5" passes; "0.5x", "inf" and "nan" fail. The leading-space test is needed because strtod
// would skip leading white space, while a trailing space already fails the end check.
bool read_double(const std::string& text, double& value) {
  if (text.empty() || text.front() == ' ') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

// Only decimal digits are allowed, so "-1", "+5" and "1e3" are refused, while "0200" reads as 200.
// The 12-character cap bounds the text before strtol. A value outside [low, high] fails, e.g. "0"
// for --max-evals, whose low is 1.
bool read_whole(const std::string& text, long low, long high, long& value) {
  if (text.empty() || text.size() > 12) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  value = std::strtol(text.c_str(), nullptr, 10);
  return value >= low && value <= high;
}

// Refuses only empty names and names with control characters; the checks against the reserved
// files come later, in check_output_names.
void check_file_name(const std::string& option, const std::string& name) {
  if (name.empty()) throw command_line_error(option + " wants a file name, not an empty text");
  if (has_control_character(name)) {
    throw command_line_error(option + " " + shown_text(name) +
                             ": a file name may not hold control characters");
  }
}

// Parses the grid text with sweep's parser and rethrows its SweepError message as a command-line
// error, so a bad --pattern exits with status 2 like the other options.
sweep::PatternRequest pattern_request(const std::string& text) {
  try {
    return sweep::parse_pattern_request(text);
  } catch (const sweep::SweepError& error) {
    throw command_line_error(error.message);
  }
}

}  // namespace

// Splits at the first '=': the name is what comes before it, and the rest is split at every ':'
// into two or three numbers. "L=0.45:0.55" gives low 0.45, high 0.55 and start 0.5, the middle.
// "L=1:1" is refused because the bounds must differ, and "L=0:1:" because its empty third part is
// not a number.
Variable parse_variable(const std::string& text) {
  const std::string shown = "--var " + shown_text(text) + ": ";
  const std::size_t equals = text.find('=');
  Variable variable;
  variable.name = text.substr(0, equals);
  // Without any '=' the substr takes the whole text as the name, but the npos test refuses it
  // either way.
  if (equals == std::string::npos || !is_variable_name(variable.name)) {
    throw command_line_error(shown +
                             "want NAME=LO:HI[:START], the name a letter then letters, digits "
                             "or _ (at most 30, not pi)");
  }
  std::vector<std::string> parts;
  std::size_t from = equals + 1;
  // Every ':' starts a new part, and the part after the last colon is kept too, so "0:1:" yields
  // three parts, the last one empty.
  for (;;) {
    const std::size_t colon = text.find(':', from);
    parts.push_back(
        text.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  double values[3] = {};
  // Fewer than two or more than three parts fail before any number is read; the loop stops at the
  // first part that read_double refuses.
  bool read = parts.size() == 2 || parts.size() == 3;
  for (std::size_t i = 0; read && i < parts.size(); ++i) read = read_double(parts[i], values[i]);
  if (!read) {
    throw command_line_error(shown +
                             "want NAME=LO:HI[:START], the bounds and the start as numbers "
                             "(e.g. L=0.45:0.55:0.5)");
  }
  variable.low = values[0];
  variable.high = values[1];
  // Equal bounds are refused as well as reversed ones; both bounds are finite here because
  // read_double refuses non-finite values.
  if (!(variable.low < variable.high)) {
    throw command_line_error(shown + "the lower bound must be below the upper bound");
  }
  // Without a third part the start is the midpoint, e.g. 0.45 and 0.55 give 0.5; a given start
  // must lie in the closed range [low, high].
  variable.start =
      parts.size() == 3 ? values[2] : variable.low + (variable.high - variable.low) / 2;
  if (variable.start < variable.low || variable.start > variable.high) {
    throw command_line_error(shown + "the start must lie within the bounds");
  }
  return variable;
}

OptimizeOptions parse_options(const std::vector<std::string>& args) {
  OptimizeOptions options;
  // Holds each option name met so far. It drives the repeat check and, after the loop, decides
  // which optional values must be checked and converted.
  std::set<std::string> seen;
  // The numeric options are kept as text and read after the loop, so their errors come after the
  // missing-option errors. The pattern text starts as the default grid, so a grid is always
  // parsed.
  std::string pattern_text = kDefaultPattern, front_text, evals_text, seed_text, z0_text;
  std::vector<std::string> goal_texts;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // --help ends parsing wherever it stands, but the arguments before it are still checked, so an
    // unknown option placed earlier is reported instead. A "--help" that follows a value-taking
    // option is consumed as that option's value.
    if (name == "--help" || name == "-h") {
      options.help = true;
      return options;
    }
    static const std::set<std::string> kKnown = {"--session",   "--var",  "--goal", "--algorithm",
                                                 "--max-evals", "--seed", "--z0",   "--pattern",
                                                 "--front",     "--out",  "--log"};
    // Any name outside the list is refused with the usage text, including a stray value or a
    // joined form such as "--out=x".
    if (kKnown.count(name) == 0) {
      throw command_line_error("unknown argument " + shown_text(name) + "\n" + kUsage);
    }
    const bool repeatable = name == "--var" || name == "--goal";
    // --var and --goal may repeat; any other option given twice is refused, even with the same
    // value. The repeat check comes before the missing-value check.
    if (!seen.insert(name).second && !repeatable) throw command_line_error(name + " given twice");
    if (i + 1 >= args.size()) throw command_line_error(name + " wants a value\n" + kUsage);
    // The next argument is taken as the value whatever it looks like, so "--out --log" names an
    // output file "--log".
    const std::string& value = args[++i];
    if (name == "--session") options.session = value;
    if (name == "--var") {
      // The count is checked before parsing, so the 51st --var is refused even when its text is
      // malformed.
      if (options.variables.size() >= kMaxVariables) {
        throw command_line_error("more than " + std::to_string(kMaxVariables) + " variables");
      }
      Variable variable = parse_variable(value);
      // Variable names must be unique: a repeated name is refused once its own text has parsed.
      for (const Variable& other : options.variables) {
        if (other.name == variable.name) {
          throw command_line_error("--var " + variable.name + " given twice");
        }
      }
      options.variables.push_back(variable);
    }
    // Goal texts are parsed after the loop, in the order given; that order is the goal order of
    // the log columns and the summary.
    if (name == "--goal") goal_texts.push_back(value);
    if (name == "--algorithm") {
      if (value == "local") {
        options.algorithm = Algorithm::local;
      } else if (value == "global") {
        options.algorithm = Algorithm::global;
      } else {
        throw command_line_error("--algorithm " + shown_text(value) + ": want local or global");
      }
    }
    if (name == "--max-evals") evals_text = value;
    if (name == "--seed") seed_text = value;
    if (name == "--z0") z0_text = value;
    if (name == "--pattern") pattern_text = value;
    if (name == "--front") front_text = value;
    if (name == "--out") options.out = value;
    if (name == "--log") options.log = value;
  }
  // Missing required options are reported in the order --session, --var, --goal.
  if (seen.count("--session") == 0)
    throw command_line_error("no --session FILE\n" + std::string(kUsage));
  if (options.variables.empty()) {
    throw command_line_error("no --var NAME=LO:HI[:START]: nothing to vary\n" +
                             std::string(kUsage));
  }
  if (goal_texts.empty())
    throw command_line_error("no --goal: nothing to aim at\n" + std::string(kUsage));
  // --session always has a value by now. --out and --log are checked only when given; their empty
  // default means no file.
  check_file_name("--session", options.session);
  if (seen.count("--out") != 0) check_file_name("--out", options.out);
  if (seen.count("--log") != 0) check_file_name("--log", options.log);
  // With --max-evals 0 or 1000001, read_whole fails and the message shows the allowed range;
  // without the option the default of 200 stays.
  if (seen.count("--max-evals") != 0 &&
      !read_whole(evals_text, 1, kMaxEvaluations, options.max_evaluations)) {
    throw command_line_error("--max-evals " + shown_text(evals_text) +
                             ": want a whole number from 1 to " + std::to_string(kMaxEvaluations));
  }
  if (seen.count("--seed") != 0) {
    long seed = 0;
    // The accepted range is that of std::uint32_t, so the cast below keeps the value unchanged.
    if (!read_whole(seed_text, 0, 4294967295L, seed)) {
      throw command_line_error("--seed " + shown_text(seed_text) +
                               ": want a whole number from 0 to 4294967295");
    }
    options.seed = static_cast<std::uint32_t>(seed);
  }
  // read_double refuses non-numbers, and the z0 <= 0 test refuses "0" and negative impedances such
  // as "-50".
  if (seen.count("--z0") != 0 && (!read_double(z0_text, options.z0) || options.z0 <= 0)) {
    throw command_line_error("--z0 " + shown_text(z0_text) +
                             ": the line impedance must be a number above 0 ohms");
  }
  // parse_goal throws on a bad goal; goals are parsed before the pattern, so a bad goal is
  // reported before a bad grid.
  for (const std::string& text : goal_texts) options.goals.push_back(parse_goal(text));

  options.pattern = pattern_request(pattern_text);
  // --front is parsed with the already parsed grid as context, and any SweepError it throws
  // becomes exit status 2.
  if (seen.count("--front") != 0) {
    try {
      options.pattern.front = sweep::parse_front(front_text, options.pattern);
    } catch (const sweep::SweepError& error) {
      throw command_line_error(error.message);
    }
  }
  // This grid holds only the zenith and azimuth angles of the request, which is what
  // find_direction needs to test a goal's direction.
  figures::PatternGrid grid;
  grid.zenith_deg = options.pattern.zenith_deg;
  grid.azimuth_deg = options.pattern.azimuth_deg;
  for (const Goal& goal : options.goals) {
    // Any gain-figure goal, with or without a direction, makes the evaluation keep the pattern
    // grids. A goal such as "gain(90,0) >= 7" must also name a direction that find_direction
    // locates on the grid.
    if (goal.figure != Figure::gain) continue;
    options.pattern.keep_grids = true;
    if (goal.has_direction && !figures::find_direction(grid, {goal.zenith_deg, goal.azimuth_deg})) {
      throw command_line_error("--goal \"" + shown_text(goal.text) + "\": at \"" +
                               figure_name(goal) + "\": not a direction of the --pattern grid (" +
                               shown_text(pattern_text) + ")");
    }
  }
  return options;
}

// The usage line, then the long explanation that run_optimize writes to standard output for
// --help.
std::string help_text() {
  return std::string(kUsage) + R"(

Varies the dimensions of an antenna within bounds until it meets the goals.
The antenna is an analyzer session script (the template) whose answers may
hold {expression} placeholders over the variables: "0,0,{-L/2}",
"{0.2*L + S},0,0".  Each placeholder is replaced by its value written so that
the analyzer reads back the same single-precision number; expressions know
+ - * / ^, parentheses, pi and functions such as sqrt, sin, cos (radians).

Options:
  --session FILE      the session template
  --var NAME=LO:HI[:START]
                      a variable, its bounds and its start (default: the
                      middle); give one --var per variable
  --goal GOAL         a goal (give one --goal per goal):
                        FIGURE TARGET @ MHZ[,MHZ...] [weight W]
                      FIGURE: r, x (source 1 resistance and reactance, ohms),
                        z (|Z|, ohms), swr (against --z0), rl (return loss,
                        dB), gain(ZEN,AZ) (dBi towards zenith angle ZEN and
                        azimuth AZ, degrees, a direction of the --pattern
                        grid), gain (dBi in the forward direction: --front,
                        or the maximum), maxgain (dBi), fb (front-to-back, dB), fr
                        (front-to-rear, dB), bwe, bwa (half-power beamwidth
                        in the elevation and the azimuth cut, degrees)
                      TARGET: <= V, >= V, = V [+- T] (met within T), max, min
                      The worst value over the frequencies counts.  Examples:
                        "swr <= 1.5 @ 28.0,28.5,29.0"
                        "fb max @ 28.5 weight 2"
                        "x = 0 +- 1 @ 299.8"
                        "gain(90,0) >= 7 @ 300"
                        "gain >= 7 @ 28.5"
  --algorithm local|global
                      local (default): a bounded derivative-free search from
                      the start (BOBYQA; COBYLA for one variable); global:
                      a search of the whole box (DIRECT-L, randomized) on
                      two thirds of the evaluations, then the local search
                      from its best point
  --max-evals N       at most N evaluations (200)
  --seed N            the seed of the randomized search (1): the same seed
                      gives the same result
  --z0 OHMS           the feed line impedance of swr and rl (50)
  --pattern ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT
                      the far-field grid of the pattern figures, as sweep's
                      (default 0,5,37,0,5,72: the whole sphere in 5 degree
                      steps); computed only when a goal needs it
  --front AZ,ZEN      the forward direction of fb and fr (a direction of the
                      grid); default: the direction of the maximum gain
  --out FILE          the template filled with the best values: a session
                      script analyzer runs as it is
  --log FILE          one CSV row per evaluation: the values, the objective,
                      whether the antenna was accepted, every goal's figure
  --help              this text

The search minimizes the sum over the goals of: 100 x weight x the amount a
target is missed by (for = the distance from V), -weight x the worst value
of a max goal, weight x the worst value of a min goal.  Values whose antenna
the analyzer refuses (too many pulses, a zero-length wire, a wire below
ground, a singular matrix) are infeasible points: they get a penalty and are
counted.  At the end: the best values, every goal's figure before and after,
the number of evaluations and of infeasible points.

Exit status: 0 every goal with a target met, 3 one was not met, 1 a file
could not be read or written, 2 a bad command line.
)";
}

// The template's own name is reserved too, so --out cannot replace the file the search reads.
// Names that denote standard output skip these checks.
void check_output_names(const OptimizeOptions& options) {
  std::vector<ReservedFile> reserved = {{kGeometryDeckFile, "the geometry deck"},
                                        {kPrinterSpoolFile, "the printer spool file"},
                                        {options.session, "the session template"}};
  // An empty name means the option was not given, so there is nothing to check.
  auto check = [&](const char* option, const std::string& name) {
    if (name.empty() || names_standard_output(name)) return;
    if (const ReservedFile* file = reserved_file_reached(name, reserved)) {
      throw command_line_error(std::string(option) + " " + shown_text(name) + " is " +
                               std::string(file->role) + ": give another name");
    }
  };
  check("--out", options.out);
  // Refused only when both options are given and both denote standard output; one of them on
  // standard output is allowed.
  if (!options.out.empty() && !options.log.empty() && names_standard_output(options.out) &&
      names_standard_output(options.log)) {
    throw command_line_error("--out and --log both write standard output: give a file to one");
  }
  // --out joins the reserved list only after its own check, so --out is never compared with
  // itself, while --log is refused when it reaches the --out file.
  reserved.push_back({options.out, "the --out file"});
  check("--log", options.log);
}

}  // namespace vorelix::optimize
