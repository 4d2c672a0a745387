// Helpers for tests that run the real programs on a scripted session in a
// scratch directory, and for tests that drive a dialogue from a string.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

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

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& contents);
// Splits at "\r\n" (or "\n"), dropping the last empty piece after a final line end.
std::vector<std::string> split_lines(const std::string& text);

// A scripted session: each answer followed by a line end.
std::string script(std::initializer_list<const char*> answers);
// Items laid out in 14-column print zones (for items shorter than a zone).
std::string zones(std::initializer_list<std::string> items);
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

}  // namespace vorelix::test_support
