/*
 * Implements the machine services the programs share: ignoring write signals, the final check of
 * standard output, terminal tests, one-key terminal reads and the local clock as text.
 */
#include "common/platform.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "common/exit_status.h"

namespace vorelix::common {

void ignore_write_signals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

int finish_standard_output(int status) {
  std::cout.flush();
  // Both the C++ stream and the C stdio buffer are checked, and ferror also catches an earlier
  // failed write that a later successful flush would hide.
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (written) return status;
  std::cerr << "Cannot write standard output: the screen record is incomplete" << std::endl;
  return status == kExitNormal ? kExitFailure : status;
}

bool stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }
bool stdout_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

bool read_terminal_key() {
  termios saved{};
  // When standard input is not a terminal, one character read from the stream counts as a key.
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    return std::getchar() != EOF;
  }
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Turning off canonical mode and echo, with VMIN 1 and VTIME 0, makes read return after one key;
  // the saved settings are restored whatever read returned.
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char c = 0;
  const ssize_t n = read(STDIN_FILENO, &c, 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return n == 1;
}

namespace {
std::tm local_now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

std::string SystemClock::time_of_day() const {
  const std::tm tm = local_now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string SystemClock::date() const {
  const std::tm tm = local_now();
  char buf[32];
  // tm_mon counts from 0 and tm_year from 1900, hence the corrections for mm-dd-yyyy.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return buf;
}

}  // namespace vorelix::common
