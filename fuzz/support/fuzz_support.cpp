/*
 * Gives the fuzz harnesses one scratch directory per process, made under the temporary directory
 * at first use and removed at exit; a ScratchDirectory enters and empties it when built and
 * returns to the starting directory when destroyed. ScriptedConsole feeds a program its answers
 * through an AnswerBuffer that pulls one line at a time from next_line, while a ScreenBuffer keeps
 * everything the program writes. next_line pairs each answer with the prompt written since the
 * previous answer and can end the session early through a filter. The other helpers split inputs
 * into arguments or into a file and answers, break up INF and NAN spellings, find them as whole
 * words, and report a failed property by printing evidence and aborting.
 */
#include "fuzz/support/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "common/question.h"

namespace vorelix::fuzz {
using namespace common;

namespace fs = std::filesystem;

namespace {

struct ScratchPaths {
  fs::path home;     // where the fuzzer was started
  fs::path scratch;  // this process's own directory
};

void remove_scratch();

// Never destroyed, so that it is still there when remove_scratch runs at exit.
ScratchPaths& paths() {
  // The directory is made once per process: mkdtemp replaces the X's with a unique name, and a
  // failure aborts because no harness can run without it.
  static ScratchPaths* p = [] {
    auto* made = new ScratchPaths;
    made->home = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "vorelix-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("vorelix fuzz: cannot create a scratch directory");
      std::abort();
    }
    made->scratch = pattern;
    // Registered only after both paths are set, so remove_scratch can step back home before it
    // deletes the directory.
    std::atexit(remove_scratch);
    return made;
  }();
  return *p;
}

void remove_scratch() {
  std::error_code ignored;
  // Leaves the scratch directory first, because the process may still be inside it when it exits.
  fs::current_path(paths().home, ignored);
  fs::remove_all(paths().scratch, ignored);
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  const ScratchPaths& p = paths();
  std::error_code ec;
  fs::current_path(p.scratch, ec);
  if (ec) {
    std::fprintf(stderr, "vorelix fuzz: cannot enter %s\n", p.scratch.c_str());
    std::abort();
  }
  // Emptying it on every entry means each run sees only the files it wrote itself; if the listing
  // fails, ec is set and the loop runs zero times.
  for (const fs::directory_entry& entry : fs::directory_iterator(p.scratch, ec)) {
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  fs::current_path(paths().home, ignored);
}

std::vector<std::string> arguments_from(std::string_view input, std::size_t most) {
  std::vector<std::string> args;
  std::size_t start = 0;
  // Using <= lets a trailing NUL give a last empty argument, so "a\0" becomes {"a", ""}; arguments
  // beyond `most` are dropped.
  while (start <= input.size() && args.size() < most) {
    const std::size_t end = input.find('\0', start);
    std::string arg(input.substr(start, end == std::string_view::npos ? end : end - start));
    for (char& c : arg) {
      // Turning slashes into underscores keeps every argument a plain name within the current
      // directory.
      if (c == '/') c = '_';
    }
    args.push_back(arg);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return args;
}

std::vector<std::string> files_here() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(".", ec)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) names.push_back(entry.path().filename().string());
  }
  return names;
}

std::string read_whole_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_whole_file(const std::string& name, std::string_view contents) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

FileAndAnswers split_file_and_answers(std::string_view input) {
  static constexpr std::string_view kMarker = "=====";
  std::size_t start = 0;
  // A carriage return before the newline is ignored when matching. The file is everything before
  // the "=====" line and the answers everything after its newline; with no marker, the whole input
  // is the file and there are no answers.
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = input.size();
    std::string_view line = input.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == kMarker) {
      return {input.substr(0, start), last ? std::string_view{} : input.substr(end + 1)};
    }
    if (last) break;
    start = end + 1;
  }
  return {input, {}};
}

std::string defuse_inf_nan(std::string_view text) {
  std::string s(text);
  // Only the middle letter changes, so "1.0INF" becomes "1.0I#F". Overlapping words are caught
  // too: "NANAN" becomes "N#N#N".
  for (std::size_t i = 0; i + 3 <= s.size(); ++i) {
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 1])));
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 2])));
    if ((a == 'I' && b == 'N' && c == 'F') || (a == 'N' && b == 'A' && c == 'N')) s[i + 1] = '#';
  }
  return s;
}

ScriptedConsole::ScriptedConsole(std::string_view answers, std::size_t max_lines,
                                 std::size_t max_line_length, AnswerFilter filter)
    : filter_(std::move(filter)), in_(&answers_), out_(&screen_) {
  answers_.owner = this;
  std::size_t start = 0;
  // Keeps at most max_lines lines, each cut to max_line_length characters; the cut-off tail is
  // dropped, not carried into the next line.
  while (start < answers.size() && lines_.size() < max_lines) {
    std::size_t end = answers.find('\n', start);
    if (end == std::string_view::npos) end = answers.size();
    std::string line =
        defuse_inf_nan(answers.substr(start, std::min(end - start, max_line_length)));
    for (char& c : line) {
      if (c == '/') c = '_';
    }
    lines_.push_back(std::move(line));
    start = end + 1;
  }
}

ConsoleMode ScriptedConsole::mode() {
  ConsoleMode mode;
  mode.echo_input = false;
  mode.terminal_in = false;
  mode.terminal_out = false;
  return mode;
}

// Once it has returned false, because the lines ran out or the filter refused an answer, every
// later call also returns false, so each further read by the program meets end of input.
bool ScriptedConsole::next_line(std::string& line) {
  if (ended_ || next_ >= lines_.size()) {
    ended_ = true;
    return false;
  }
  const std::string& text = screen_.text;
  const std::size_t line_end = text.rfind('\n');
  const std::size_t line_start = line_end == std::string::npos ? 0 : line_end + 1;
  // Taking the later of the two starts leaves out text already counted in an earlier prompt, so
  // each prompt holds only what was written since the last answer.
  const std::string prompt = text.substr(std::max(line_start, screen_at_last_answer_));
  screen_at_last_answer_ = text.size();
  // The filter judges the answer as the program will take it: the console
  // drops a carriage return at the end of a line.
  std::string_view answer = lines_[next_];
  if (!answer.empty() && answer.back() == '\r') answer.remove_suffix(1);
  if (filter_ && !filter_(prompt, answer)) {
    ended_ = true;
    return false;
  }
  exchanges_.emplace_back(prompt, std::string(answer));
  // The program still receives the line with its carriage return; only the filter and the recorded
  // exchange see it trimmed.
  line = lines_[next_++];
  return true;
}

ScriptedConsole::ScreenBuffer::int_type ScriptedConsole::ScreenBuffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof()))
    text.push_back(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize ScriptedConsole::ScreenBuffer::xsputn(const char* s, std::streamsize n) {
  text.append(s, static_cast<std::size_t>(n));
  return n;
}

// Refills only when the current line is used up. The get area points into `current`, so that
// string must stay unchanged until the next refill.
ScriptedConsole::AnswerBuffer::int_type ScriptedConsole::AnswerBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  std::string line;
  if (!owner->next_line(line)) return traits_type::eof();
  current = line + "\n";
  setg(current.data(), current.data(), current.data() + current.size());
  return traits_type::to_int_type(*gptr());
}

bool has_inf_or_nan(std::string_view text) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  const auto upper = [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const char a = upper(text[i]);
    if (a != 'I' && a != 'N') continue;
    const char b = upper(text[i + 1]);
    const char c = upper(text[i + 2]);
    const bool word = (a == 'I' && b == 'N' && c == 'F') || (a == 'N' && b == 'A' && c == 'N');
    if (!word) continue;
    // Whole words only: "INFO" and "NANDS" are skipped because a letter follows, while "1.#INF"
    // counts because '#' is not a letter.
    if (i > 0 && letter(text[i - 1])) continue;
    if (i + 3 < text.size() && letter(text[i + 3])) continue;
    return true;
  }
  return false;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Reads only the text after the last comma, so "1,2,3.5" gives 3.5; an answer without a comma is
// read whole.
bool last_item_number(std::string_view answer, float& value) {
  const std::size_t comma = answer.rfind(',');
  return parse_number(comma == std::string_view::npos ? answer : answer.substr(comma + 1), value);
}

void property_failed(std::string_view property, std::string_view evidence) {
  std::fprintf(stderr, "\n*** vorelix property failed: %.*s\n", static_cast<int>(property.size()),
               property.data());
  constexpr std::size_t kShown = 4000;
  // Long evidence, such as a whole screen, is cut to its last 4000 characters, the part written
  // closest to the failure.
  const std::string_view shown =
      evidence.size() > kShown ? evidence.substr(evidence.size() - kShown) : evidence;
  std::fprintf(stderr, "--- evidence (last %zu characters) ---\n%.*s\n--- end ---\n", shown.size(),
               static_cast<int>(shown.size()), shown.data());
  std::abort();
}

void check_no_inf_nan(std::string_view screen, const std::vector<std::string>& binary_files) {
  if (has_inf_or_nan(screen)) property_failed("the screen shows INF or NAN", screen);
  // Every regular file in the current directory is read as text, except those named in
  // binary_files.
  for (const std::string& name : files_here()) {
    bool binary = false;
    for (const std::string& b : binary_files) binary = binary || b == name;
    if (binary) continue;
    const std::string contents = read_whole_file(name);
    if (has_inf_or_nan(contents)) property_failed("file " + name + " holds INF or NAN", contents);
  }
}

}  // namespace vorelix::fuzz
