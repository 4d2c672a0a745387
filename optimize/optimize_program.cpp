/*
 * Runs the optimizer from its arguments to its exit status. run_optimize parses the options and
 * either writes the help or calls optimize, and turns OptimizeError and FatalFileError into a
 * message on err and a status. optimize checks the output names, reads and parses the template,
 * and opens the log and the output before any evaluation. It then hands run_search an objective
 * closure that evaluates, caches, counts and logs each point, and tracks the start and best points
 * in one SearchOutcome. After the search it commits the log, fills the template with the best
 * values and writes the summary.
 */
#include "optimize/optimize_program.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>

#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/output_file.h"
#include "optimize/evaluation.h"
#include "optimize/optimize_error.h"
#include "optimize/optimize_options.h"
#include "optimize/optimize_report.h"
#include "optimize/search.h"
#include "optimize/session_template.h"

namespace vorelix::optimize {
using namespace common;

namespace {

// A template is a session script: a few kilobytes.  Reading stops here, so
// that an endless file (/dev/zero) is refused instead of filling the memory.
constexpr std::size_t kMaxTemplateBytes = 1 << 20;

// Lowers only an ASCII capital first letter, so "Cannot write x" is printed as "optimize: cannot
// write x".
std::string lower_first(std::string message) {
  if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z') message[0] += 'a' - 'A';
  return message;
}

std::string read_template(const std::string& path) {
  const std::string shown = shown_text(path);
  std::error_code ec;
  // A directory is refused with EISDIR before any open is tried; the error_code overload keeps
  // is_directory from throwing on a missing path.
  if (std::filesystem::is_directory(path, ec)) {
    throw OptimizeError{"cannot read session template " + shown + ": " + std::strerror(EISDIR)};
  }
  // errno is cleared so that only a failure of this open is reported; EIO is used when the open
  // leaves errno at 0.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw OptimizeError{"cannot read session template " + shown + ": " +
                        std::strerror(errno != 0 ? errno : EIO)};
  }
  std::string text;
  char buffer[4096];
  // The last short read sets the fail state but still reports gcount() bytes, which the second
  // test lets through. The size check after each chunk stops reading at most 4096 bytes past the
  // limit.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxTemplateBytes) {
      throw OptimizeError{"cannot read session template " + shown + ": longer than " +
                          std::to_string(kMaxTemplateBytes) + " bytes, not a session script"};
    }
  }
  // bad() separates a read error from the normal end of the file, which sets only eof and fail.
  if (in.bad()) {
    throw OptimizeError{"cannot read session template " + shown + ": " + std::strerror(EIO)};
  }
  return text;
}

// "optimize: evaluation 57, best 0.0123, 12 s" rewritten in place at most
// five times a second; wiped at the end.
class ProgressLine {
 public:
  // Draws only when `shown` is true, meaning err is a terminal. The timer starts at construction,
  // so the seconds count the whole search.
  ProgressLine(std::ostream& err, bool shown)
      : err_(err), shown_(shown), start_(std::chrono::steady_clock::now()) {}
  // Clears the line with a carriage return and the erase-to-end-of-line escape, and only if
  // something was drawn.
  ~ProgressLine() {
    if (shown_ && written_) err_ << "\r\033[K" << std::flush;
  }
  void update(long evaluations, double best) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first update always draws; later ones within 200 ms of the last drawn one are dropped.
    // For example, updates at 0, 50 and 250 ms draw the first and the third.
    if (written_ && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    written_ = true;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    char text[120];
    std::snprintf(text, sizeof text, "\roptimize: evaluation %ld, best %.6g, %.0f s\033[K",
                  evaluations, best, elapsed);
    err_ << text << std::flush;
  }

 private:
  std::ostream& err_;
  bool shown_;
  std::chrono::steady_clock::time_point start_, last_;
  bool written_ = false;
};

int optimize(const OptimizeOptions& options, std::ostream& err, bool err_is_terminal) {
  check_output_names(options);
  std::vector<std::string> names;
  for (const Variable& v : options.variables) names.push_back(v.name);
  const SessionTemplate session(read_template(options.session), names, options.session);

  // Opened before the search, so that an unusable name is told at once;
  // nothing replaces an existing file before it is complete.
  std::unique_ptr<OutputFile> log;
  // Log rows end in CRLF in a file and in a bare LF on standard output. The header is written at
  // once, so the columns are in place even if no evaluation follows.
  const char* log_eol = "\r\n";
  if (!options.log.empty()) {
    log = std::make_unique<OutputFile>(options.log);
    if (log->is_standard_output()) log_eol = "\n";
    log->stream() << log_header(options, log_eol);
  }
  std::unique_ptr<OutputFile> out;
  if (!options.out.empty()) out = std::make_unique<OutputFile>(options.out);
  // When either output takes standard output, the summary goes to err instead.
  const bool summary_to_err =
      (log && log->is_standard_output()) || (out && out->is_standard_output());

  EvaluationSetup setup;
  setup.template_name = options.session;
  setup.goals = options.goals;
  setup.z0 = options.z0;
  setup.pattern = options.pattern;
  Evaluator evaluator(session, setup);

  SearchOutcome outcome;
  // Caches objectives by exact coordinates: a point asked for again returns its stored value
  // without being evaluated, counted or logged.
  std::map<std::vector<double>, double> seen;
  ProgressLine progress(err, err_is_terminal);
  bool have_best = false;
  auto objective = [&](const std::vector<double>& values) -> double {
    if (const auto found = seen.find(values); found != seen.end()) return found->second;
    // The evaluation cap is enforced here: with --max-evals 200, the 201st new point throws
    // SearchStop instead of being evaluated.
    if (outcome.evaluations >= options.max_evaluations) throw SearchStop{};
    Evaluation evaluation = evaluator.evaluate(values);
    ++outcome.evaluations;
    if (!evaluation.feasible) ++outcome.infeasible;
    if (log) {
      log->stream() << log_row(outcome.evaluations, values, evaluation, options.goals.size(),
                               log_eol);
    }
    // The first evaluation is always the start, evaluated below before the search, so start_values
    // and start give the summary's "before" figures.
    if (outcome.evaluations == 1) {
      outcome.start_values = values;
      outcome.start = evaluation;
    }
    // The first accepted point, then any better one; an infeasible start
    // is kept only until an antenna is accepted.
    const bool better = !have_best || (evaluation.feasible && !outcome.best.feasible) ||
                        (evaluation.feasible && evaluation.objective < outcome.best.objective);
    // A worked case: an infeasible start becomes the best. Evaluation 2, feasible with objective
    // 5, replaces it. Evaluation 3, infeasible with objective 1, is ignored. Evaluation 4,
    // feasible with objective 4, replaces evaluation 2, so best_index ends at 4.
    if (better) {
      have_best = true;
      outcome.best_values = values;
      outcome.best = evaluation;
      outcome.best_index = outcome.evaluations;
    }
    // Until an antenna is accepted, the best shown may be the objective of an infeasible start.
    progress.update(outcome.evaluations, outcome.best.objective);
    seen.emplace(values, evaluation.objective);
    return evaluation.objective;
  };

  std::vector<double> start;
  for (const Variable& v : options.variables) start.push_back(v.start);
  // Evaluating the start before run_search makes it evaluation 1 and gives the outcome a best
  // point even if the search stops at once.
  objective(start);
  SearchSettings settings;
  settings.algorithm = options.algorithm;
  settings.evaluations = options.max_evaluations;
  settings.seed = options.seed;
  // run_search returns the names of the methods it ran, for the summary's last line.
  outcome.methods = run_search(options.variables, settings, objective);

  // The log is committed only after the search; a SearchStop never reaches this point because the
  // search stages catch it.
  if (log) log->commit();
  std::string reason;
  std::optional<std::string> best_script;
  // Only an accepted best point is filled into the template; otherwise best_script stays empty.
  if (outcome.best.feasible) best_script = session.fill(outcome.best_values, reason);
  const std::string summary = summary_text(options, outcome, "\n");
  if (out) {
    if (best_script) {
      out->write(*best_script);
      out->commit();
    } else {
      // Without a script to write, the output file is released without commit.
      out.reset();
    }
  }
  if (summary_to_err) {
    err << summary;
  } else {
    // The summary goes to standard output through the same output-file layer as the other files.
    OutputFile screen("-");
    screen.write(summary);
    screen.commit();
  }
  if (!options.out.empty() && !best_script) {
    err << "optimize: no accepted antenna: " << shown_text(options.out) << " not written\n";
  }
  // The status looks only at the best point: 0 when all its targeted goals are met, 3 otherwise.
  return outcome.best.all_met() ? kExitNormal : kExitGoalsNotMet;
}

}  // namespace

// An OptimizeError ends with its own status, including command-line errors thrown before any file
// is opened; a FatalFileError ends with status 1.
int run_optimize(const std::vector<std::string>& args, std::ostream& err, bool err_is_terminal) {
  try {
    const OptimizeOptions options = parse_options(args);
    if (options.help) {
      OutputFile out("-");
      out.write(help_text());
      out.commit();
      return kExitNormal;
    }
    return optimize(options, err, err_is_terminal);
  } catch (const OptimizeError& error) {
    err << "optimize: " << error.message << "\n";
    return error.exit_status;
  } catch (const FatalFileError& error) {
    err << "optimize: " << lower_first(error.message) << "\n";
    return kExitFailure;
  }
}

}  // namespace vorelix::optimize
