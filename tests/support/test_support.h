// Helpers for tests that run the real programs on a scripted session in a
// scratch directory, and for tests that drive a dialogue from a string.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vorelix::test_support {

// A fresh empty directory under the system's temporary directory, removed
// when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int exit_status = -1;
  std::string output;  // standard output and standard error
};

// Runs `program` with `input` on its standard input and the scratch directory
// as its working directory.
RunResult run_program(const std::string& program, const std::string& input,
                      const std::filesystem::path& directory);

// An analyzer run whose report went to the disk file REP.OUT, and the lines of
// that report after its five banner lines.
struct ReportedRun {
  RunResult run;
  std::vector<std::string> report;
};
// Answers "D" and "REP" to the report channel questions, then `answers` (from
// the frequency question on).
ReportedRun run_analyzer_to_disk(const std::filesystem::path& directory,
                                 const std::string& answers);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& contents);
// Splits at "\r\n" (or "\n"), dropping the last empty piece after a final line end.
std::vector<std::string> split_lines(const std::string& text);

// A scripted session: each answer followed by a line end.
std::string script(std::initializer_list<std::string> answers);
// Items laid out in 14-column print zones (for items shorter than a zone).
std::string zones(std::initializer_list<std::string> items);
// The text without the blanks around it.
std::string trim(const std::string& text);
// The comma-separated fields of a line, without the blanks around them.
std::vector<std::string> comma_fields(const std::string& line);
// The numbers of one comma-separated result-file line.
std::vector<double> numbers(const std::string& line);
// How many lines equal `line`, and the lines that start with `prefix`.
long count(const std::vector<std::string>& lines, const std::string& line);
// How often `what` occurs in `text` (overlapping occurrences too).
std::size_t occurrences(const std::string& text, const std::string& what);
std::vector<std::string> lines_starting(const std::vector<std::string>& lines,
                                        const std::string& prefix);

// Every expected line appears in `lines`, in this order (other lines may come
// between); the failure names the first line missing or out of order.
::testing::AssertionResult in_order(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& expected);

// Whether the text holds a number that is not finite as the free format and
// the masks would write it (NAN, INF, INFINITY in any letter case, not part
// of a word: INFINITE does not count).
bool has_non_finite(const std::string& text);

}  // namespace vorelix::test_support
