/*
 * Helpers shared by the tests: a scratch directory removed on destruction, whole-file reads and
 * writes, parsing of output lines, searches over lines, and runs of a program through the shell
 * with standard input taken from a file. run_analyzer_to_disk builds on run_program, prefixing the
 * answers with two lines of its own and reading back the report written to REP.OUT.
 */
#include "support/test_support.h"

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace vorelix::test_support {

ScratchDir::ScratchDir() {
  // The counter keeps names distinct within one process, and the random_device value keeps them
  // apart between processes.
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("vorelix_test_" + std::to_string(rd()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << contents;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      // A CR just before the LF is dropped, so CR LF files split like LF text. Empty lines are
      // kept, but nothing is added after a final LF: "a\r\n\nb" gives "a", "" and "b".
      if (!current.empty() && current.back() == '\r') current.pop_back();
      lines.push_back(current);
      current.clear();
    } else {
      current += text[i];
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

std::string script(std::initializer_list<std::string> answers) {
  std::string s;
  for (const std::string& a : answers) s += a + "\n";
  return s;
}

std::string zones(std::initializer_list<std::string> items) {
  std::string line;
  for (const std::string& item : items) {
    // Each item after the first starts at the next multiple of 14: a line of length 5 is padded to
    // 14, and one of exactly 14 is padded to 28, so an item that fills its zone is still followed
    // by a gap.
    if (!line.empty()) line.resize((line.size() / 14 + 1) * 14, ' ');
    line += item;
  }
  return line;
}

std::vector<double> numbers(const std::string& line) {
  std::vector<double> values;
  std::istringstream in(line);
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(std::stod(item));
  return values;
}

std::string trim(const std::string& text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  // Only spaces are trimmed; tabs and line ends stay.
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::vector<std::string> comma_fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    // With no comma left, substr(start, npos) takes the rest, so the last field is always added:
    // "" gives one empty field and "a," gives "a" and "".
    out.push_back(trim(line.substr(start, comma == std::string::npos ? comma : comma - start)));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

long count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

std::vector<std::string> lines_starting(const std::vector<std::string>& lines,
                                        const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& l : lines) {
    if (l.rfind(prefix, 0) == 0) found.push_back(l);
  }
  return found;
}

RunResult run_program(const std::string& program, const std::string& input,
                      const std::filesystem::path& directory) {
  const auto in_path = directory / ".stdin";
  const auto out_path = directory / ".stdout";
  write_file(in_path, input);
  // Each path and the program are wrapped in single quotes, and stderr is merged into the same
  // .stdout file.
  const std::string command = "cd '" + directory.string() + "' && '" + program + "' < '" +
                              in_path.string() + "' > '" + out_path.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  RunResult result;
  // -1 when the shell did not exit normally.
  result.exit_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.output = read_file(out_path);
  std::filesystem::remove(in_path);
  std::filesystem::remove(out_path);
  return result;
}

ReportedRun run_analyzer_to_disk(const std::filesystem::path& directory,
                                 const std::string& answers) {
  constexpr std::size_t kBannerLines = 5;
  ReportedRun r;
  r.run = run_program(VORELIX_ANALYZER, "D\nREP\n" + answers, directory);
  r.report = split_lines(read_file(directory / "REP.OUT"));
  // The first five report lines are removed only when at least five exist; a shorter report is
  // returned whole.
  if (r.report.size() >= kBannerLines) {
    r.report.erase(r.report.begin(), r.report.begin() + kBannerLines);
  }
  return r;
}

::testing::AssertionResult in_order(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& line : expected) {
    // Each search starts just after the previous match, so an expected line listed twice must
    // appear twice in that order; other lines between matches are ignored.
    const auto found = std::find(at, lines.end(), line);
    if (found == lines.end()) {
      return ::testing::AssertionFailure() << "missing or out of order: |" << line << "|";
    }
    at = found + 1;
  }
  return ::testing::AssertionSuccess();
}

bool has_non_finite(const std::string& text) {
  // A match may not have a letter on either side, so "banana" and "Info" do not count, while
  // "-inf", "NaN" and "Infinity" do.
  static const std::regex pattern("(^|[^A-Za-z])(nan|inf(inity)?)([^A-Za-z]|$)", std::regex::icase);
  return std::regex_search(text, pattern);
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Searching again from at + 1 also counts overlapping matches: "aa" occurs twice in "aaa".
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace vorelix::test_support
