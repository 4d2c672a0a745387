#include "fuzz/analyzer_session.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "analyzer/commands/result_file.h"
#include "analyzer/dialogues/reserved_files.h"
#include "analyzer/driver/analyzer_program.h"
#include "analyzer/driver/report_channel.h"
#include "common/fatal_error.h"
#include "common/file_names.h"
#include "fuzz/support/fuzz_support.h"
#include "postproc/result_file.h"

namespace vorelix::fuzz {

using analyzer::report_file_path;
using analyzer::reserved_file_message;
using analyzer::result_file_name;
using analyzer::run_analyzer;
using postproc::load_result_file;
using postproc::LoadOutcome;
using postproc::LoadResult;
using postproc::PostprocData;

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

bool within_work_bound(std::string_view prompt, std::string_view answer) {
  if (contains(prompt, "INITIAL,INCREMENT,NUMBER")) {
    float count = 0;
    if (last_item_number(answer, count) && std::fabs(count) > kMaxGridCount) return false;
  }
  return true;
}

// The files the session created, read from its prompts and answers: the
// report (the spool for P; for D the last name asked before the menu, since a
// refused name is asked again or brings the channel question back, which
// starts the report's name afresh) and the result files.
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
    if (prompt.find("OUTPUT TO CONSOLE, PRINTER, OR DISK") != std::string::npos) {
      files.report = answer == "P" ? report_file_path("LPT1:") : std::string();
      continue;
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

}  // namespace

void run_analyzer_session(bool with_deck, std::string_view deck, std::string_view answers) {
  ScratchDirectory scratch;
  if (with_deck) write_whole_file("VORELIX.INP", deck);
  ScriptedConsole scripted(answers, kMaxAnswers, kMaxAnswerLength,
                           [](std::string_view prompt, std::string_view answer) {
                             return within_work_bound(prompt, answer);
                           });
  const FixedClock clock;
  run_analyzer(scripted.in(), scripted.out(), ScriptedConsole::mode(), clock);

  check_no_inf_nan(scripted.screen(), {"VORELIX.INP"});

  const SessionFiles files = session_files(scripted);
  auto tables = std::make_unique<PostprocData>();
  for (const std::string& name : files.results) {
    // The analyzer refuses a result file the name of the report, the printer
    // spool or the geometry deck and asks again, so a file of such a name is
    // not a result file; a name refused for another reason (a control byte)
    // left no file to read back.
    if (!reserved_file_message(name, files.report).empty()) continue;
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
