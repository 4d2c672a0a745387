// Runs a real program with an argument list, without a shell, so that
// arguments holding quotes, line ends or shell syntax reach it unchanged.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorelix::test_support {

struct ArgumentRun {
  int exit_status = -1;  // -1 when ended by a signal
  std::string out;
  std::string err;
};

// Runs `program` with `args` in `directory`, standard input empty.  When
// `path` is not empty it replaces the PATH of the program's environment;
// `tmpdir` likewise replaces TMPDIR.
ArgumentRun run_with_arguments(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& directory, const std::string& path = "",
                               const std::string& tmpdir = "");

}  // namespace vorelix::test_support
