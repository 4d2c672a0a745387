// The report channel against other processes, through the real analyzer: a
// run ended by SIGTERM or SIGINT keeps its report up to the signal, and a run
// that finds the printer spool locked by another waits for it instead of
// tearing its lines.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

namespace fs = std::filesystem;

// The analyzer running in `dir` with its answers fed through a pipe, so that
// a test decides when each arrives; the screen goes to .screen.
class RunningAnalyzer {
 public:
  explicit RunningAnalyzer(const fs::path& dir) : dir_(dir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(120);
      const int screen = open(".screen", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fds[0], 0);
      dup2(screen, 1);
      dup2(screen, 2);
      close(fds[0]);
      close(fds[1]);
      execl(VORELIX_ANALYZER, VORELIX_ANALYZER, static_cast<char*>(nullptr));
      _exit(121);
    }
    close(fds[0]);
    answers_ = fds[1];
  }
  ~RunningAnalyzer() {
    if (answers_ >= 0) close(answers_);
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  RunningAnalyzer(const RunningAnalyzer&) = delete;
  RunningAnalyzer& operator=(const RunningAnalyzer&) = delete;

  bool started() const { return pid_ > 0 && answers_ >= 0; }
  void answer(const std::string& text) {
    ASSERT_EQ(write(answers_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  std::string screen() const { return read_file(dir_ / ".screen"); }
  // Waits up to 20 s until the screen shows `text` `times` times.
  bool shows(const std::string& text, std::size_t times = 1) const {
    for (int i = 0; i < 2000; ++i) {
      if (occurrences(screen(), text) >= times) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void send_signal(int signal_number) { kill(pid_, signal_number); }
  // The raw wait status once the program has ended.
  int wait() {
    if (status_ < 0) waitpid(pid_, &status_, 0);
    return status_;
  }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
  int answers_ = -1;
  int status_ = -1;
};

// The dipole of the examples up to its first menu, the report on `channel`.
std::string dipole(const std::string& channel) {
  return channel + "7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\n";
}

TEST(ReportSignals, ARunEndedBySigtermOrSigintKeepsItsReportUpToTheSignal) {
  for (const int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    ScratchDir dir;
    RunningAnalyzer run(dir.path());
    ASSERT_TRUE(run.started());
    run.answer(dipole("D\nRUN\n") + "C\nN\n");
    // The menu after the currents: the current table is in the report's
    // buffer, not yet in the file.
    ASSERT_TRUE(run.shows("   COMMAND ", 2)) << run.screen();
    run.send_signal(signal_number);
    const int status = run.wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    const std::string report = read_file(dir / "RUN.OUT");
    EXPECT_NE(report.find("CURRENT DATA"), std::string::npos);
    EXPECT_NE(report.find("\r\n 11            3.491804E-03"), std::string::npos);
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
  }
}

TEST(ReportSpool, ASecondRunWaitsForTheSpoolAndAppendsItsWholeReportAfter) {
  ScratchDir dir;
  const std::string earlier = "earlier printout\f\r\n";
  write_file(dir / "LPT1.PRN", earlier);
  // Another run holds the spool.
  const int holder = open((dir / "LPT1.PRN").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);

  RunningAnalyzer run(dir.path());
  ASSERT_TRUE(run.started());
  run.answer(dipole("P\n") + "C\nN\nQ\n");
  ASSERT_TRUE(run.shows("LPT1.PRN IS IN USE BY ANOTHER RUN - WAITING FOR IT TO END"))
      << run.screen();
  // While it waits nothing of its report reaches the spool.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(read_file(dir / "LPT1.PRN"), earlier);
  EXPECT_EQ(occurrences(run.screen(), "   COMMAND "), 0u);

  const std::string other = "the other run's report\f\r\n";
  ASSERT_EQ(write(holder, other.data(), other.size()), static_cast<ssize_t>(other.size()));
  close(holder);  // frees the lock
  const int status = run.wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string spool = read_file(dir / "LPT1.PRN");
  ASSERT_EQ(spool.substr(0, earlier.size() + other.size()), earlier + other);
  // This run's report follows whole: banner to the quit form feed.
  const std::string own = spool.substr(earlier.size() + other.size());
  EXPECT_NE(own.find("CURRENT DATA"), std::string::npos);
  EXPECT_EQ(own.substr(own.size() - 3), "\f\r\n");
  EXPECT_EQ(occurrences(spool, "\f"), 3u);
}

}  // namespace
}  // namespace vorelix::test_support
