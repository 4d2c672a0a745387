// Every input of fuzz/findings/ (a fault the fuzz harnesses once found) run
// through the real programs, as the harness of its name ran it: the analyzer
// neither crashes nor prints an infinity or a not-a-number on the screen or
// in a file, postproc reads back every result file the session wrote, and
// the screen shows the line with which the analyzer now meets the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix {
namespace {

using test_support::has_non_finite;
using test_support::read_file;
using test_support::run_program;
using test_support::ScratchDir;

namespace fs = std::filesystem;

bool starts_with(const std::string& text, const std::string& head) {
  return text.compare(0, head.size(), head) == 0;
}

// A geometry_deck input is the deck, then a line "=====" (CR LF or LF),
// then the answers; without that line it is all deck.
struct DeckAndAnswers {
  std::string deck;
  std::string answers;
};

DeckAndAnswers split_deck(const std::string& input) {
  for (std::size_t start = 0; start < input.size();) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "=====") {
      return {input.substr(0, start), end < input.size() ? input.substr(end + 1) : ""};
    }
    start = end + 1;
  }
  return {input, ""};
}

// The screen line each finding must produce: the analyzer's answer to the
// input that once went wrong.
const std::map<std::string, std::string> kExpectedLines = {
    {"analyzer_dialogue-result-named-as-unnamed-report", "A FILE NAME IS NEEDED - TYPE A NAME"},
    {"analyzer_dialogue-sparam-zero-denominator",
     "LOAD NO. 2 IMPEDANCE NOT FINITE AT THIS FREQUENCY - NO CURRENTS COMPUTED"},
    {"analyzer_dialogue-wire-end-1e38", "COORDINATES MUST LIE FROM -1E6 TO 1E6 METERS"},
    {"analyzer_dialogue-zero-wires-then-C", "NO PULSES YET...ENTER THE GEOMETRY FIRST (G)"},
    {"geometry_deck-deck-wire-2816-segments", "PULSE NUMBER EXCEEDS DIMENSION"},
};

std::vector<fs::path> findings() {
  std::vector<fs::path> inputs;
  for (const auto& entry :
       fs::directory_iterator(fs::path(VORELIX_SOURCE_DIR) / "fuzz" / "findings")) {
    if (entry.path().filename() != "README.md") inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

TEST(FuzzFindings, AnalyzerSessionsStayFiniteAndTheirResultFilesLoad) {
  const auto inputs = findings();
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs) {
    const std::string name = input.filename().string();
    SCOPED_TRACE(name);
    const std::string text = read_file(input);
    ScratchDir dir;
    std::string answers = text;
    if (starts_with(name, "geometry_deck-")) {
      const DeckAndAnswers parts = split_deck(text);
      test_support::write_file(dir / "VORELIX.INP", parts.deck);
      answers = parts.answers;
    } else {
      ASSERT_TRUE(starts_with(name, "analyzer_dialogue-")) << "a finding of an unknown harness";
    }
    const auto run = run_program(VORELIX_ANALYZER, answers, dir.path());
    // 0 after Q, 2 when the answers end first; anything else is a crash or a
    // refused file.
    EXPECT_TRUE(run.exit_status == 0 || run.exit_status == 2) << run.exit_status << run.output;
    EXPECT_FALSE(has_non_finite(run.output)) << run.output;
    const auto expected = kExpectedLines.find(name);
    ASSERT_NE(expected, kExpectedLines.end()) << "a finding without the line it must produce";
    const std::vector<std::string> lines = test_support::split_lines(run.output);
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected->second), lines.end())
        << expected->second << "\n"
        << run.output;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string file = entry.path().filename().string();
      if (file == "VORELIX.INP") continue;
      const std::string contents = read_file(entry.path());
      EXPECT_FALSE(has_non_finite(contents)) << file << ":\n" << contents;
      // The report and the printer spool open with a line of asterisks; every
      // other file the analyzer writes is a result file.
      if (contents.substr(0, contents.find('\n')).find("****") != std::string::npos) continue;
      const auto view = run_program(VORELIX_POSTPROC, file + "\n", dir.path());
      EXPECT_EQ(view.output.find("Result file"), std::string::npos) << file << view.output;
      EXPECT_FALSE(has_non_finite(view.output)) << view.output;
    }
  }
}

}  // namespace
}  // namespace vorelix
