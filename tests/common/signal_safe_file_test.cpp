// The report's file: its buffered tail written out when SIGTERM or SIGINT
// ends the program, a signal ignored at start left ignored, and the lock
// that makes a second writer wait.
#include "common/signal_safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ostream>
#include <string>

#include "support/test_support.h"

namespace vorelix::common {
namespace {

using test_support::read_file;
using test_support::ScratchDir;

// Runs `body` in a child process; returns its raw wait status.
template <class Body>
int in_child(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(SignalSafeFile, ATerminationSignalWritesTheBufferedTailAndStillEndsTheProgram) {
  for (const int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    ScratchDir dir;
    const std::string name = (dir / "REP.OUT").string();
    // More than one buffer's worth, so that the tail follows written bytes.
    const std::string head(10000, 'h');
    const int status = in_child([&] {
      std::signal(signal_number, SIG_DFL);
      SignalSafeFile file;
      if (!file.open(name, std::ios::trunc)) _exit(3);
      file.flush_on_termination_signals();
      std::ostream out(&file);
      out << head << "tail\r\n";
      std::raise(signal_number);
      _exit(4);  // not reached: the signal ends the child
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(read_file(dir / "REP.OUT"), head + "tail\r\n");
  }
}

// A program started with SIGINT ignored (a background job of a shell) keeps
// ignoring it.
TEST(SignalSafeFile, ASignalIgnoredAtStartStaysIgnored) {
  ScratchDir dir;
  const std::string name = (dir / "REP.OUT").string();
  const int status = in_child([&] {
    std::signal(SIGINT, SIG_IGN);
    SignalSafeFile file;
    if (!file.open(name, std::ios::trunc)) _exit(3);
    file.flush_on_termination_signals();
    std::ostream out(&file);
    out << "before ";
    std::raise(SIGINT);
    out << "after";
    out.flush();
    _exit(file.close() ? 0 : 5);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(dir / "REP.OUT"), "before after");
}

TEST(SignalSafeFile, AppendsOrEmptiesAndALockedFileMakesTheSecondWriterWait) {
  ScratchDir dir;
  const std::string name = (dir / "LPT1.PRN").string();
  test_support::write_file(dir / "LPT1.PRN", "earlier\r\n");
  SignalSafeFile file;
  ASSERT_TRUE(file.open(name, std::ios::app));
  int waited = 0;
  ASSERT_TRUE(file.lock([&] { ++waited; }));
  EXPECT_EQ(waited, 0);
  // Another open file description of the same file finds it locked.
  const int other = ::open(name.c_str(), O_WRONLY);
  ASSERT_GE(other, 0);
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
  std::ostream out(&file);
  out << "this run\r\n";
  ASSERT_TRUE(file.close());
  // Closed, the lock is free again.
  EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
  EXPECT_EQ(read_file(dir / "LPT1.PRN"), "earlier\r\nthis run\r\n");
  ASSERT_TRUE(file.open(name, std::ios::trunc));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(read_file(dir / "LPT1.PRN"), "");
}

TEST(SignalSafeFile, AFailedWriteFailsTheStreamWithTheSystemsReason) {
  if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  ScratchDir dir;
  // A private node of the system's full device.
  ASSERT_EQ(mknod((dir / "FULL").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  SignalSafeFile file;
  ASSERT_TRUE(file.open((dir / "FULL").string(), std::ios::trunc));
  std::ostream out(&file);
  out << "x";
  errno = 0;
  out.flush();
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(errno, ENOSPC);
}

}  // namespace
}  // namespace vorelix::common
