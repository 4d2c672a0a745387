// Hostile sessions of the three real programs: files that cannot be written
// (a full disk, a file-size limit, a closed standard output), names that
// would overwrite the report, the printer spool or the geometry deck, names
// with control characters, other line ends, endless input, and input that
// ends before the session's normal end.  Each case checks the message, the
// exit status and the files left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

namespace fs = std::filesystem;

// Exit statuses the user notes promise.
constexpr int kNormal = 0;
constexpr int kFailure = 1;
constexpr int kInputEnded = 2;

// The dipole of the examples, report to `report` (answers after the channel
// question), then currents saved under each of `current_names` in turn (all
// but the last refused), and Q.
std::string dipole_session(const std::string& channel,
                           const std::vector<std::string>& current_names) {
  std::string s = channel + "7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\nC\nY\n";
  for (const std::string& name : current_names) s += name + "\n";
  return s + "Q\n";
}

struct ShellRun {
  int status = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs `program` in `dir` through the shell: `before` is shell text put in
// front of the program in its own subshell (a ulimit), `input` a file name or
// device for standard input, `output` where standard output goes.
ShellRun run_shell(const std::string& program, const fs::path& dir, const std::string& before,
                   const std::string& input, const std::string& output = ".stdout") {
  // ">&-" closes standard output; any other `output` is a file name.
  const std::string command = "cd '" + dir.string() + "' && (" + before + " exec '" + program +
                              "' < " + input + (output == "&-" ? " >&-" : " > " + output) +
                              " 2> .stderr)";
  const int raw = std::system(command.c_str());
  ShellRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (fs::exists(dir / ".stdout")) run.output = read_file(dir / ".stdout");
  run.errors = read_file(dir / ".stderr");
  fs::remove(dir / ".stdout");
  fs::remove(dir / ".stderr");
  return run;
}

// Runs `program` with its standard output on a pipe whose reading end is
// already closed, so that its first write meets a broken pipe.  Returns the
// exit status, or -1 when a signal ended it.
int run_into_broken_pipe(const std::string& program, const fs::path& dir,
                         const std::string& input) {
  write_file(dir / ".stdin", input);
  int fds[2];
  if (pipe(fds) != 0) return -2;
  close(fds[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int in = open(".stdin", O_RDONLY);
    const int err = open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(fds[1], 1);
    dup2(err, 2);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(121);
  }
  close(fds[1]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  fs::remove(dir / ".stdin");
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A text with NUL bytes in it, from a string literal.
template <std::size_t N>
std::string with_nul(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

bool has_line(const std::string& output, const std::string& line) {
  return count(split_lines(output), line) > 0;
}

// ---- Item: the report channel and the printer spool are checked files.

TEST(HostileFiles, AReportOrSpoolOnAFullDiskEndsWithTheSystemsReason) {
  const struct {
    const char* name;
    const char* channel;
    const char* file;
  } cases[] = {
      {"disk report", "D\nRUN\n", "RUN.OUT"},
      {"printer spool", "P\n", "LPT1.PRN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::create_symlink("/dev/full", dir / c.file);
    const RunResult run =
        run_program(VORELIX_ANALYZER, dipole_session(c.channel, {"CUR"}), dir.path());
    EXPECT_EQ(run.exit_status, kFailure);
    EXPECT_TRUE(has_line(run.output,
                         std::string("Cannot write file ") + c.file + ": No space left on device"))
        << run.output;
  }
}

TEST(HostileFiles, AFileSizeLimitEndsWithAMessageNotASignal) {
  ScratchDir dir;
  write_file(dir / ".stdin", dipole_session("D\nRUN\n", {"CUR"}));
  // ulimit -f counts blocks of 1024 bytes; the report of this session is
  // longer.  The screen goes through a pipe, which the limit does not touch.
  const std::string command = "cd '" + dir.path().string() + "' && { (ulimit -f 2; exec '" +
                              std::string(VORELIX_ANALYZER) +
                              "' < .stdin); echo $? > .status; } | cat > .screen";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(read_file(dir / ".status"), std::to_string(kFailure) + "\n");
  EXPECT_TRUE(has_line(read_file(dir / ".screen"), "Cannot write file RUN.OUT: File too large"));
  // Cut at the limit (its block size depends on the shell), not empty.
  ScratchDir reference;
  run_program(VORELIX_ANALYZER, dipole_session("D\nRUN\n", {"CUR"}), reference.path());
  EXPECT_GT(fs::file_size(dir / "RUN.OUT"), 0u);
  EXPECT_LT(fs::file_size(dir / "RUN.OUT"), fs::file_size(reference / "RUN.OUT"));
}

// With standard output lost the session still runs to its end: the result
// files are whole (the same bytes as with a screen), the status is not 0 and
// standard error says why.
TEST(HostileFiles, AClosedStandardOutputLeavesWholeResultFilesAndAFailureStatus) {
  const std::string session = dipole_session("D\nRUN\n", {"CUR"});
  ScratchDir reference;
  ASSERT_EQ(run_program(VORELIX_ANALYZER, session, reference.path()).exit_status, kNormal);
  const std::string currents = read_file(reference / "CUR.OUT");

  const struct {
    const char* name;
    const char* output;
  } cases[] = {{"closed", "&-"}, {"full disk", "/dev/full"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file(dir / ".stdin", session);
    const ShellRun run = run_shell(VORELIX_ANALYZER, dir.path(), "", ".stdin", c.output);
    EXPECT_EQ(run.status, kFailure);
    EXPECT_NE(run.errors.find("Cannot write standard output"), std::string::npos) << run.errors;
    EXPECT_EQ(read_file(dir / "CUR.OUT"), currents);
  }
  ScratchDir piped;
  EXPECT_EQ(run_into_broken_pipe(VORELIX_ANALYZER, piped.path(), session), kFailure);
  EXPECT_EQ(read_file(piped / "CUR.OUT"), currents);
}

// ---- Item: the system's reason reaches the user on every report channel.

// The dipole with its report on `channel`, then one command that saves its
// result file under `name`: C, a pattern of `directions` (zenith 0 to 90 in
// steps of 1, azimuths 5 degrees apart) or a near-field grid of `points` (20
// x steps of .5 m by `points` / 20 z steps), and Q.
std::string saving_session(const std::string& channel, char command, const std::string& name) {
  const std::string dipole =
      channel + "7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\n";
  switch (command) {
    case 'C':
      return dipole + "C\nY\n" + name + "\nQ\n";
    case 'P':
      return dipole + "P\nD\n0,1,91\n0,5,72\nY\n" + name + "\nQ\n";
    default:
      return dipole + "N\nE\n0,.5,20\n1,0,1\n.25,.5,20\nN\nY\n" + name + "\nQ\n";
  }
}

const char* const kChannels[] = {"C\n", "P\n", "D\nRUN\n"};

TEST(HostileFiles, AResultFileThatCannotBeCreatedGivesTheSystemsReasonOnEveryChannel) {
  for (const char* channel : kChannels) {
    for (const char command : {'C', 'P', 'N'}) {
      SCOPED_TRACE(std::string(channel) + command);
      ScratchDir dir;
      const RunResult run =
          run_program(VORELIX_ANALYZER, saving_session(channel, command, "NODIR/X"), dir.path());
      EXPECT_EQ(run.exit_status, kFailure);
      EXPECT_TRUE(has_line(run.output, "Cannot create file NODIR/X.OUT: No such file or directory"))
          << run.output.substr(run.output.size() > 400 ? run.output.size() - 400 : 0);
    }
  }
}

// A result file on a full disk (a link to a private node of the system's
// full device) stops its command at the first failed write, with the
// system's reason: the pattern and the near-field grid are not computed to
// their end.
TEST(HostileFiles, AResultFileOnAFullDiskStopsItsCommandWithTheSystemsReason) {
  if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  for (const char* channel : {"C\n", "D\nRUN\n"}) {
    for (const char command : {'C', 'P', 'N'}) {
      SCOPED_TRACE(std::string(channel) + command);
      ScratchDir dir;
      ASSERT_EQ(mknod((dir / "FULL").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
      fs::create_symlink("FULL", dir / "X.OUT");
      const RunResult run =
          run_program(VORELIX_ANALYZER, saving_session(channel, command, "X"), dir.path());
      EXPECT_EQ(run.exit_status, kFailure);
      EXPECT_TRUE(has_line(run.output, "Cannot write file X.OUT: No space left on device"))
          << run.output.substr(run.output.size() > 400 ? run.output.size() - 400 : 0);
      // 6552 directions or 400 points in all; the file's buffer fills after
      // a few hundred directions or a few dozen points.
      const std::string screen_or_report =
          channel[0] == 'D' ? read_file(dir / "RUN.OUT") : run.output;
      if (command == 'P') {
        EXPECT_LT(occurrences(screen_or_report, "\n 80 "), 72u / 2);
      } else if (command == 'N') {
        EXPECT_LT(occurrences(screen_or_report, "NEAR ELECTRIC FIELDS"), 200u);
      }
    }
  }
}

TEST(HostileFiles, AResultFileBeyondTheFileSizeLimitGivesTheSystemsReason) {
  for (const char command : {'C', 'P', 'N'}) {
    SCOPED_TRACE(command);
    ScratchDir dir;
    write_file(dir / ".stdin", saving_session("C\n", command, "X"));
    // The screen goes through a pipe, which the limit does not touch.
    const std::string command_line = "cd '" + dir.path().string() + "' && { (ulimit -f 1; exec '" +
                                     std::string(VORELIX_ANALYZER) +
                                     "' < .stdin); echo $? > .status; } | cat > .screen";
    ASSERT_EQ(std::system(command_line.c_str()), 0);
    EXPECT_EQ(read_file(dir / ".status"), std::to_string(kFailure) + "\n");
    EXPECT_TRUE(has_line(read_file(dir / ".screen"), "Cannot write file X.OUT: File too large"));
  }
}

// ---- Item: an empty name is asked again, never made a hidden file.

TEST(HostileFiles, AnEmptyFileNameIsAskedAgainInEveryProgram) {
  const std::string message = "A FILE NAME IS NEEDED - TYPE A NAME";
  {
    // The disk report's name, then the currents file's.
    ScratchDir dir;
    const RunResult run =
        run_program(VORELIX_ANALYZER, dipole_session("D\n\n  \nRUN\n", {"", "CUR"}), dir.path());
    EXPECT_EQ(run.exit_status, kNormal) << run.output;
    EXPECT_EQ(count(split_lines(run.output), message), 3);
    EXPECT_TRUE(fs::is_regular_file(dir / "RUN.OUT"));
    EXPECT_TRUE(fs::is_regular_file(dir / "CUR.OUT"));
    EXPECT_FALSE(fs::exists(dir / ".OUT"));
  }
  {
    // postproc's result file and plot file questions.
    ScratchDir dir;
    write_file(dir / "RUN1.OUT",
               " 1 , .5 ,C\r\n 0 , 0 , 0 , 0 \r\n .3 ,-.4 , .5 ,-53.1301 \r\n 1 , 1 , 1 , 1\r\n");
    const RunResult run = run_program(
        VORELIX_POSTPROC, script({"", "RUN1", "N", "1", "3", "1", "N", "3", "", "PLOT1", "N"}),
        dir.path());
    EXPECT_EQ(run.exit_status, kNormal) << run.output;
    EXPECT_EQ(count(split_lines(run.output), message), 2);
    EXPECT_TRUE(fs::is_regular_file(dir / "PLOT1.DAT"));
    EXPECT_FALSE(fs::exists(dir / ".DAT"));
  }
}

// A FIFO named VORELIX.INP would hold the analyzer at its first read of the
// deck; a deck that is not a regular file ends the program with a message.
TEST(HostileFiles, AGeometryDeckThatIsNotARegularFileIsRefused) {
  for (const char* kind : {"FIFO", "directory"}) {
    SCOPED_TRACE(kind);
    ScratchDir dir;
    if (kind[0] == 'F') {
      ASSERT_EQ(mkfifo((dir / "VORELIX.INP").c_str(), 0644), 0);
    } else {
      fs::create_directory(dir / "VORELIX.INP");
    }
    const RunResult run = run_program(VORELIX_ANALYZER, dipole_session("C\n", {"CUR"}), dir.path());
    EXPECT_EQ(run.exit_status, kFailure);
    EXPECT_TRUE(has_line(run.output,
                         "Cannot open file VORELIX.INP: it is not a regular file (a FIFO, a device "
                         "or a directory)"))
        << run.output;
  }
}

// ---- Item: no file overwrites the open report, the spool or the deck.

TEST(HostileFiles, AResultFileMayNotTakeTheNameOfTheReportSpoolOrDeckByAnySpelling) {
  ScratchDir dir;
  const std::string deck(30, '\0');  // a deck of no wires: the wires are typed
  write_file(dir / "VORELIX.INP", deck);
  write_file(dir / "LPT1.PRN", "earlier printout\f\r\n");
  fs::create_symlink("RUN.OUT", dir / "LINK.OUT");
  const RunResult run = run_program(
      VORELIX_ANALYZER,
      dipole_session("D\nRUN\n", {"RUN", "./RUN.OUT", "LINK", "LPT1.PRN", "VORELIX.INP", "CUR"}),
      dir.path());
  ASSERT_EQ(run.exit_status, kNormal) << run.output;
  for (const char* line : {"RUN.OUT IS THE OPEN REPORT FILE - TYPE ANOTHER NAME",
                           "./RUN.OUT IS THE OPEN REPORT FILE - TYPE ANOTHER NAME",
                           "LINK.OUT IS THE OPEN REPORT FILE - TYPE ANOTHER NAME",
                           "LPT1.PRN IS THE PRINTER SPOOL FILE - TYPE ANOTHER NAME",
                           "VORELIX.INP IS THE GEOMETRY DECK - TYPE ANOTHER NAME"}) {
    EXPECT_TRUE(has_line(run.output, line)) << line;
  }
  // The report is whole: banner first, the echo of the accepted name, no NUL.
  const std::string report = read_file(dir / "RUN.OUT");
  EXPECT_NE(report.find("TESSARONE"), std::string::npos);
  EXPECT_NE(report.find("FILENAME (NAME.OUT): CUR.OUT\r\n"), std::string::npos);
  EXPECT_EQ(report.find('\0'), std::string::npos);
  EXPECT_EQ(report.find("FILENAME (NAME.OUT): RUN"), std::string::npos);
  EXPECT_EQ(read_file(dir / "LPT1.PRN"), "earlier printout\f\r\n");
  EXPECT_EQ(read_file(dir / "VORELIX.INP"), deck);
  EXPECT_TRUE(fs::is_regular_file(dir / "CUR.OUT"));
}

TEST(HostileFiles, TheSpoolAndTheDeckAreNotFreeForAResultFileWhenThePrinterIsTheReport) {
  ScratchDir dir;
  const RunResult run =
      run_program(VORELIX_ANALYZER, dipole_session("P\n", {"LPT1.PRN", "CUR"}), dir.path());
  ASSERT_EQ(run.exit_status, kNormal);
  EXPECT_TRUE(has_line(run.output, "LPT1.PRN IS THE OPEN REPORT FILE - TYPE ANOTHER NAME"));
  // The spool still starts with the banner and ends with the quit's form feed.
  const std::string spool = read_file(dir / "LPT1.PRN");
  EXPECT_EQ(spool.substr(0, 61), std::string(19, ' ') + std::string(40, '*') + "\r\n");
  EXPECT_EQ(spool.substr(spool.size() - 3), "\f\r\n");
  EXPECT_TRUE(fs::exists(dir / "CUR.OUT"));
}

TEST(HostileFiles, ADiskReportMayNotTakeTheNameOfTheDeckOrTheSpool) {
  ScratchDir dir;
  const std::string deck(30, '\0');
  write_file(dir / "VORELIX.INP", deck);
  write_file(dir / "LPT1.PRN", "earlier printout\f\r\n");
  const RunResult run =
      run_program(VORELIX_ANALYZER,
                  dipole_session("D\nVORELIX.INP\nD\n./LPT1.PRN\nD\nRUN\n", {"CUR"}), dir.path());
  ASSERT_EQ(run.exit_status, kNormal) << run.output;
  EXPECT_TRUE(has_line(run.output, "VORELIX.INP IS THE GEOMETRY DECK - TYPE ANOTHER NAME"));
  EXPECT_TRUE(has_line(run.output, "./LPT1.PRN IS THE PRINTER SPOOL FILE - TYPE ANOTHER NAME"));
  EXPECT_EQ(read_file(dir / "VORELIX.INP"), deck);
  EXPECT_EQ(read_file(dir / "LPT1.PRN"), "earlier printout\f\r\n");
  EXPECT_NE(read_file(dir / "RUN.OUT").find("TESSARONE"), std::string::npos);
}

// ---- Item: names with control characters; directories.

TEST(HostileFiles, NamesWithControlCharactersAreRefusedInEveryProgram) {
  const std::string message = "A FILE NAME MAY NOT HOLD CONTROL CHARACTERS";
  {
    SCOPED_TRACE("analyzer report and currents file");
    ScratchDir dir;
    const std::string session = dipole_session(with_nul("D\nVORELIX.INP\0X\nD\nRUN\n"),
                                               {with_nul("AB\0CD"), "A\tB", "CUR"});
    const RunResult run = run_program(VORELIX_ANALYZER, session, dir.path());
    EXPECT_EQ(run.exit_status, kNormal);
    EXPECT_EQ(count(split_lines(run.output), message), 3);
    EXPECT_EQ(read_file(dir / "VORELIX.INP"), "");  // created empty at start-up, never written
    EXPECT_FALSE(fs::exists(dir / "AB"));
    EXPECT_FALSE(fs::exists(dir / "AB.OUT"));
    EXPECT_TRUE(fs::exists(dir / "CUR.OUT"));
  }
  {
    SCOPED_TRACE("postproc");
    ScratchDir dir;
    const RunResult run = run_program(VORELIX_POSTPROC, with_nul("RUN\0X\n"), dir.path());
    EXPECT_EQ(run.exit_status, kInputEnded);
    EXPECT_TRUE(has_line(run.output, message));
  }
  {
    SCOPED_TRACE("deckconv");
    ScratchDir dir;
    write_file(dir / "VORELIX.INP", std::string(30, '\0'));
    const RunResult run = run_program(VORELIX_DECKCONV, "A\x01\n", dir.path());
    EXPECT_EQ(run.exit_status, kInputEnded);
    EXPECT_TRUE(has_line(run.output, message));
    // Nothing was opened for a refused name, so the old deck stays.
    EXPECT_EQ(read_file(dir / "VORELIX.INP"), std::string(30, '\0'));
  }
}

TEST(HostileFiles, PostprocGivenADirectorySaysItIsNotAFile) {
  ScratchDir dir;
  fs::create_directory(dir / "SUB.OUT");
  const RunResult run = run_program(VORELIX_POSTPROC, "SUB\n", dir.path());
  EXPECT_EQ(run.exit_status, kFailure);
  EXPECT_TRUE(has_line(run.output, "Cannot open file SUB.OUT: it is a directory, not a file"))
      << run.output;
}

// ---- Item: endless input and end of input before the normal end.

TEST(HostileFiles, EndlessInputWithoutLineEndsEndsThroughTheQuitPath) {
  const std::string message = "INPUT LINE LONGER THAN 1000 CHARACTERS - TAKEN AS THE END OF INPUT";
  for (const char* program : {VORELIX_ANALYZER, VORELIX_POSTPROC, VORELIX_DECKCONV}) {
    SCOPED_TRACE(program);
    ScratchDir dir;
    const ShellRun run = run_shell(program, dir.path(), "", "/dev/zero");
    EXPECT_EQ(run.status, kInputEnded);
    EXPECT_TRUE(has_line(run.output, message)) << run.output.substr(0, 300);
  }
  // The analyzer's report is closed through the quit sequence.
  ScratchDir dir;
  const RunResult run =
      run_program(VORELIX_ANALYZER, "P\n7\n" + std::string(5000, 'x') + "\n", dir.path());
  EXPECT_EQ(run.exit_status, kInputEnded);
  const std::string spool = read_file(dir / "LPT1.PRN");
  EXPECT_EQ(spool.substr(spool.size() - 3), "\f\r\n");
}

// A result file that never ends (a private node of the system's zero device,
// or a regular file of zeros longer than any result file) ends the program
// with a message, after a bounded read.
TEST(HostileFiles, PostprocGivenAnEndlessResultFileStopsAtItsBound) {
  ScratchDir dir;
  write_file(dir / "ZEROS.OUT", std::string(3 << 20, '\0'));
  std::vector<std::string> names = {"ZEROS.OUT"};
  if (geteuid() == 0) {
    ASSERT_EQ(mknod((dir / "ZERO.OUT").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
    names.push_back("ZERO.OUT");
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const RunResult run = run_program(VORELIX_POSTPROC, name + "\nN\n", dir.path());
    EXPECT_EQ(run.exit_status, kFailure);
    EXPECT_TRUE(has_line(run.output, "Result file " + name +
                                         " is not a result file: 1048576 characters read, and "
                                         "the header is incomplete"))
        << run.output.substr(0, 300);
  }
}

TEST(HostileFiles, OnlyTheNormalEndOfASessionExitsWithZero) {
  const std::string whole = dipole_session("D\nRUN\n", {"CUR"});
  const std::string cut = whole.substr(0, whole.size() - 2);  // without the final Q
  ScratchDir dir;
  EXPECT_EQ(run_program(VORELIX_ANALYZER, whole, dir.path()).exit_status, kNormal);
  EXPECT_EQ(run_program(VORELIX_ANALYZER, cut, dir.path()).exit_status, kInputEnded);
  // The cut session's report is closed like a whole one: the last answer's
  // echo is followed by the currents file's lines and nothing is lost.
  const std::string report = read_file(dir / "RUN.OUT");
  EXPECT_NE(report.find("FILENAME (NAME.OUT): CUR.OUT\r\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "CUR.OUT"));
}

// ---- Item: CR, LF and CR LF end lines for every reader.

std::string with_line_ends(const std::string& lf_text, const std::string& line_end) {
  std::string out;
  for (const char c : lf_text) {
    if (c == '\n') {
      out += line_end;
    } else {
      out += c;
    }
  }
  return out;
}

TEST(HostileFiles, ScriptedAnalyzerInputReadsAlikeWithEveryLineEnd) {
  const std::string session = dipole_session("D\nRUN\n", {"CUR"});
  ScratchDir reference;
  ASSERT_EQ(run_program(VORELIX_ANALYZER, session, reference.path()).exit_status, kNormal);
  for (const char* line_end : {"\r", "\r\n"}) {
    SCOPED_TRACE(line_end[1] == '\n' ? "CR LF" : "CR");
    ScratchDir dir;
    const RunResult run =
        run_program(VORELIX_ANALYZER, with_line_ends(session, line_end), dir.path());
    EXPECT_EQ(run.exit_status, kNormal);
    EXPECT_EQ(read_file(dir / "CUR.OUT"), read_file(reference / "CUR.OUT"));
  }
}

TEST(HostileFiles, NecDecksConvertAlikeWithEveryLineEnd) {
  const std::string deck =
      "CM two wires\nCE\nGW,1,10,0,0,0,0,0,10,0.001\nGW,2,5,1,0,0,1,0,5,0.002\nGE 0\nEN\n";
  ScratchDir reference;
  write_file(reference / "TWO.NEC", deck);
  ASSERT_EQ(run_program(VORELIX_DECKCONV, "TWO\n", reference.path()).exit_status, kNormal);
  const std::string expected = read_file(reference / "VORELIX.INP");
  ASSERT_EQ(expected.size(), 90u);
  for (const char* line_end : {"\r", "\r\n"}) {
    SCOPED_TRACE(line_end[1] == '\n' ? "CR LF" : "CR");
    ScratchDir dir;
    write_file(dir / "TWO.NEC", with_line_ends(deck, line_end));
    const RunResult run =
        run_program(VORELIX_DECKCONV, with_line_ends("TWO\n", line_end), dir.path());
    EXPECT_EQ(run.exit_status, kNormal);
    EXPECT_EQ(read_file(dir / "VORELIX.INP"), expected);
    EXPECT_TRUE(has_line(run.output, "GW,2,5,1,0,0,1,0,5,0.002"));
  }
}

TEST(HostileFiles, ResultFilesLoadAlikeWithEveryLineEnd) {
  const std::string currents =
      " 2 , .5 ,C\n"
      " 0 , 0 , 0 , 0 \n .3 ,-.4 , .5 ,-53.1301 \n 0 , 0 , 0 , 0 \n 1 , 1 , 1 , 1\n"
      " 0 , 0 , 0 , 0 \n .6 ,-.8 , 1 ,-53.1301 \n 0 , 0 , 0 , 0 \n 1 , 1 , 1 , 1\n";
  // The plotting session of the post-processor's driver test, ended at the
  // first CONTINUE question.
  std::string answers;
  for (const char* a :
       {"RUN1", "Y", "N", "2", "1", "2", "0,0,0", "0,0,1", "Y", "N", "1",     "3", "1",
        "N",    "2", "Y", "0", "1", "Y", "-1",    "0",     "1", "2", "PLOT1", "N"}) {
    answers += std::string(a) + "\n";
  }
  std::string expected;
  for (const char* line_end : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(line_end[0] == '\n' ? "LF" : line_end[1] == '\n' ? "CR LF" : "CR");
    ScratchDir dir;
    write_file(dir / "RUN1.OUT", with_line_ends(currents, line_end));
    const RunResult run = run_program(VORELIX_POSTPROC, answers, dir.path());
    EXPECT_EQ(run.exit_status, kNormal) << run.output;
    const std::string plot = read_file(dir / "PLOT1.DAT");
    if (expected.empty()) expected = plot;
    EXPECT_FALSE(plot.empty());
    EXPECT_EQ(plot, expected);
  }
}

}  // namespace
}  // namespace vorelix::test_support
