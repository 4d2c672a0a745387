/*
 * Runs a program as a child process without a shell, from explicit argument and environment
 * vectors. The child reads /dev/null and writes standard output and error to two files in a
 * private temporary directory. The parent waits for it, reads both files back and deletes the
 * directory.
 */
#include "support/run_with_arguments.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace vorelix::test_support {

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

ArgumentRun run_with_arguments(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& directory, const std::string& path,
                               const std::string& tmpdir) {
  // The captured streams live outside the directory, which the test lists.
  char capture[] = "/tmp/vorelix-run-XXXXXX";
  ArgumentRun run;
  // mkdtemp fills in the XXXXXX in place; when it fails, the run keeps exit_status -1 and empty
  // streams.
  if (::mkdtemp(capture) == nullptr) return run;
  const std::filesystem::path out_path = std::filesystem::path(capture) / "out";
  const std::filesystem::path err_path = std::filesystem::path(capture) / "err";

  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    // Inherited PATH and TMPDIR entries are dropped only when a replacement is given, so the child
    // never sees two definitions.
    if (!path.empty() && std::string(*e).rfind("PATH=", 0) == 0) continue;
    if (!tmpdir.empty() && std::string(*e).rfind("TMPDIR=", 0) == 0) continue;
    environment.emplace_back(*e);
  }
  if (!path.empty()) environment.push_back("PATH=" + path);
  if (!tmpdir.empty()) environment.push_back("TMPDIR=" + tmpdir);
  // execve takes mutable char* arrays ending in nullptr; they point into program, args and
  // environment, which outlive the call.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Status 127 marks a child that could not redirect or change directory, or whose execve
    // failed; _exit keeps the child from flushing stdio buffers copied from the parent.
    if (in < 0 || out < 0 || err < 0 || ::chdir(directory.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  // If fork or waitpid fails, exit_status stays -1, the same as for a child ended by a signal.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  run.out = slurp(out_path);
  run.err = slurp(err_path);
  std::filesystem::remove_all(capture);
  return run;
}

}  // namespace vorelix::test_support
