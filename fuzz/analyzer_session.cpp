#include "fuzz/analyzer_session.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "analyzer/driver/analyzer_program.h"
#include "analyzer/driver/report_channel.h"
#include "analyzer/fields/result_file.h"
#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/question.h"
#include "fuzz/support/fuzz_support.h"
#include "postproc/result_file.h"

namespace vorelix::fuzz {

namespace {

// Answers per session and characters per answer: enough for a problem
// definition and a handful of commands, few enough that one execution stays
// in milliseconds.
constexpr std::size_t kMaxAnswers = 120;
constexpr std::size_t kMaxAnswerLength = 120;
// Points per axis of a pattern or near-field grid: the grids are the only
// answers whose work grows without a table bound.
constexpr float kMaxGridCount = 4;

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Every comma-separated item of the answer that is a number lies within
// 1E-9 and 1E6 in magnitude, or is 0.
bool moderate_numbers(std::string_view answer) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = answer.find(',', start);
    const std::size_t length = comma == std::string_view::npos ? comma : comma - start;
    float v = 0;
    if (parse_number(answer.substr(start, length), v) && v != 0 &&
        (std::fabs(v) > 1E6f || std::fabs(v) < 1E-9f)) {
      return false;
    }
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// Known faults, fixed on branch i11a/i11b: the session is ended before the
// answer that would reach them, so that fuzzing goes on past them.  Remove
// each filter once that fix is merged (the inputs are in fuzz/findings/).
bool before_known_fault(std::string_view screen, std::string_view prompt, std::string_view answer) {
  float value = 0;
  // Known fault, fixed on branch i11a/i11b: a wire count of 0, or a geometry
  // that passed the pulse limit, leaves a stale or out-of-range model.
  if (contains(prompt, "NO. OF WIRES") && last_item_number(answer, value) &&
      std::fabs(value) < 0.5f) {
    return false;
  }
  if (contains(screen, "PULSE NUMBER EXCEEDS DIMENSION")) return false;
  // Known fault, fixed on branch i11a/i11b: negative pattern counts.
  if ((contains(prompt, "ZENITH ANGLE") || contains(prompt, "AZIMUTH ANGLE")) &&
      last_item_number(answer, value) && value < -0.5f) {
    return false;
  }
  // Known fault, fixed on branch i11a/i11b: extreme but accepted numbers
  // (frequency, radius, wire ends, source, power level, distance, angle
  // step, field point) give INF or NAN.
  if (!moderate_numbers(answer)) return false;
  // Known fault, fixed on branch i11a/i11b: a ground medium equal to air.
  if (contains(prompt, "RELATIVE DIELECTRIC CONSTANT")) {
    const std::size_t comma = answer.find(',');
    float constant = 0;
    float conductivity = 0;
    if (comma != std::string_view::npos && parse_number(answer.substr(0, comma), constant) &&
        parse_number(answer.substr(comma + 1), conductivity) && constant <= 1 &&
        conductivity == 0) {
      return false;
    }
  }
  // Known fault, fixed on branch i11a/i11b: a control byte in a file name.
  if (contains(prompt, "FILENAME")) {
    for (char c : answer) {
      if (static_cast<unsigned char>(c) < 32) return false;
    }
  }
  return true;
}

bool within_work_bound(std::string_view prompt, std::string_view answer) {
  if (contains(prompt, "INITIAL,INCREMENT,NUMBER")) {
    float count = 0;
    if (last_item_number(answer, count) && std::fabs(count) > kMaxGridCount) return false;
  }
  return true;
}

// The files the session created, read from its prompts and answers: the
// report (the first FILENAME question, before the menu) and the result files.
struct SessionFiles {
  std::string report;
  std::vector<std::string> results;
};

SessionFiles session_files(const ScriptedConsole& scripted) {
  SessionFiles files;
  bool menu_seen = false;
  std::string command;
  for (const auto& [prompt, raw_answer] : scripted.exchanges()) {
    std::string answer(trimmed(raw_answer));
    if (prompt.find("COMMAND") != std::string::npos) {
      menu_seen = true;
      command = answer;
      continue;
    }
    if (prompt.find("OUTPUT TO CONSOLE, PRINTER, OR DISK") != std::string::npos && answer == "P") {
      files.report = report_file_path("LPT1:");
    }
    if (prompt.rfind("FILENAME (NAME.OUT)", 0) != 0) continue;
    if (!menu_seen) {
      files.report = report_file_path(with_default_extension(answer, ".OUT"));
    } else if (command == "N") {
      files.results.push_back(with_default_extension(answer, ".OUT"));
    } else {
      files.results.push_back(result_file_name(answer));
    }
  }
  return files;
}

// Known fault, fixed on branch i11a/i11b: an S-parameter load whose
// denominator is 0 gives NAN currents.  True when one load's denominator
// coefficients, as stored, are all 0 (the coefficient answers of one load
// follow each other, from S^ 0 up).
bool has_zero_denominator_load(const ScriptedConsole& scripted) {
  bool in_load = false;
  bool all_zero = false;
  for (const auto& [prompt, answer] : scripted.exchanges()) {
    if (!contains(prompt, "DENOMINATOR COEFFICIENTS OF S^")) {
      if (in_load && all_zero) return true;
      in_load = false;
      continue;
    }
    const std::size_t comma = answer.find(',');
    float numerator = 0;
    float denominator = 0;
    if (comma == std::string::npos || answer.find(',', comma + 1) != std::string::npos ||
        !parse_number(std::string_view(answer).substr(0, comma), numerator) ||
        !parse_number(std::string_view(answer).substr(comma + 1), denominator)) {
      continue;  // refused: the same coefficient is asked again
    }
    if (contains(prompt, "S^ 0 ")) {
      if (in_load && all_zero) return true;
      in_load = true;
      all_zero = true;
    }
    all_zero = all_zero && denominator == 0;
  }
  return in_load && all_zero;
}

}  // namespace

void run_analyzer_session(bool with_deck, std::string_view deck, std::string_view answers) {
  ScratchDirectory scratch;
  if (with_deck) write_whole_file("VORELIX.INP", deck);
  ScriptedConsole* session = nullptr;
  ScriptedConsole scripted(answers, kMaxAnswers, kMaxAnswerLength,
                           [&session](std::string_view prompt, std::string_view answer) {
                             return within_work_bound(prompt, answer) &&
                                    before_known_fault(session->screen(), prompt, answer);
                           });
  session = &scripted;
  const FixedClock clock;
  run_analyzer(scripted.in(), scripted.out(), ScriptedConsole::mode(), clock);

  if (has_zero_denominator_load(scripted)) return;
  check_no_inf_nan(scripted.screen(), {"VORELIX.INP"});

  const SessionFiles files = session_files(scripted);
  auto tables = std::make_unique<PostprocData>();
  for (const std::string& name : files.results) {
    // A result file that shares its name with the report or the geometry
    // deck is another fault (two writers of one file); a file that was not
    // created (a name the system refuses) has nothing to read back.
    if (name == files.report || name == "VORELIX.INP") continue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) continue;
    try {
      const LoadResult loaded = load_result_file(name, *tables);
      if (loaded.outcome != LoadOutcome::loaded) {
        property_failed(
            "postproc does not load the result file " + name + " (" + loaded.message + ")",
            read_whole_file(name));
      }
    } catch (const FatalFileError& error) {
      property_failed("postproc cannot read the result file " + name + ": " + error.message,
                      read_whole_file(name));
    }
  }
}

}  // namespace vorelix::fuzz
