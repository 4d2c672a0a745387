// Output names given by a hostile or careless user, through the real
// programs: sweep's --csv, --plot and --touchstone, its standard output,
// optimize's --out and --log, and postproc's plot data file.  Each case checks the message byte for
// byte, the exit status and every file left in the directory (no temporary file among them). Device
// cases use private nodes made by mknod in the scratch directory and run only as root.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr int kFileError = 1;
constexpr int kBadCommandLine = 2;

// A dipole 0.5 m long, 50 segments, fed at its centre; the report channel
// answer is the console, so nothing but the outputs is written.
const std::string kSession =
    "C\n7\n1\n1\n50\n0,0,-.25\n0,0,.25\n.001\nN\nN\n1\n25,1,0\n0\nC\nN\nQ\n";
const std::string kHeader =
    "frequency_mhz,source,pulse,r_ohm,x_ohm,z_mag_ohm,z_phase_deg,swr,return_loss_db,"
    "current_mag_a,power_w";

struct SweepRun {
  int status = -1;
  std::string out, err;
};

// Single quotes for the shell (a quote inside closed, escaped, reopened).
std::string shell_quoted(const std::string& text) {
  std::string q = "'";
  for (const char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs sweep in `dir` through the shell; `redirect` replaces the standard
// output file (">&-", "> /dev/full"), `pipe` sends standard output on to a
// command ("| head -c 10"), `before` goes first in the subshell (a ulimit).
SweepRun sweep(const fs::path& dir, const std::vector<std::string>& args,
               const std::string& redirect = "> .out", const std::string& before = "",
               const std::string& pipe = "") {
  std::string command =
      "cd " + shell_quoted(dir.string()) + " && ( (" + before + " exec '" + VORELIX_SWEEP + "'";
  for (const std::string& a : args) command += " " + shell_quoted(a);
  command += " 2> .err " + redirect + "); echo $? > .status ) " + pipe;
  std::system(command.c_str());
  SweepRun run;
  run.status = std::atoi(read_file(dir / ".status").c_str());
  if (fs::exists(dir / ".out")) run.out = read_file(dir / ".out");
  run.err = read_file(dir / ".err");
  for (const char* name : {".out", ".err", ".status"}) fs::remove(dir / name);
  return run;
}

// Every name in `dir` with what it is: the contents of a regular file, "->
// TARGET" for a link, "<device>" for a device node.
std::map<std::string, std::string> files_in(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_character_file()) {
      files[name] = "<device>";
    } else if (entry.is_directory()) {
      files[name] = "<directory>";
    } else {
      files[name] = read_file(entry.path());
    }
  }
  return files;
}

bool is_root() { return ::geteuid() == 0; }

void make_device(const fs::path& path, unsigned minor) {
  ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << path;
}

TEST(OutputFilesSession, SweepRefusesOrWritesEveryHostileNameAsTheTableSays) {
  const std::string band = "300,301,1";
  // The table the dipole gives over `band`, as a file (CR LF) and on the screen.
  ScratchDir reference;
  write_file(reference / "a.session", kSession);
  const SweepRun screen = sweep(reference.path(), {"--session", "a.session", "--band", band});
  ASSERT_EQ(screen.status, kDone) << screen.err;
  ASSERT_EQ(split_lines(screen.out).size(), 3u);
  ASSERT_EQ(split_lines(screen.out)[0], kHeader);
  std::string table;
  for (const std::string& line : split_lines(screen.out)) table += line + "\r\n";
  const std::string long_name(254, 'n');
  const std::string injected = "p\nsystem \"touch X\"\n#.png";

  struct Case {
    const char* what;
    std::vector<std::string> args;  // after --session a.session --band BAND
    std::function<void(const fs::path&)> setup;
    std::string err;  // the whole of standard error; empty: not checked
    int status;
    std::map<std::string, std::string> files;  // besides a.session
    bool root_only = false;
  };
  const auto none = [](const fs::path&) {};
  const std::vector<Case> cases = {
      {"empty csv name",
       {"--csv", ""},
       none,
       "sweep: --csv wants a file name, not an empty text\n",
       kBadCommandLine,
       {}},
      {"empty plot name",
       {"--plot", ""},
       none,
       "sweep: --plot wants a file name, not an empty text\n",
       kBadCommandLine,
       {}},
      {"gnuplot code in the picture name",
       {"--plot", injected},
       none,
       "sweep: --plot p\\x0Asystem \"touch X\"\\x0A#.png: a file name may not hold control "
       "characters\n",
       kBadCommandLine,
       {}},
      {"carriage return in the table name",
       {"--csv", "o\r.csv"},
       none,
       "sweep: --csv o\\x0D.csv: a file name may not hold control characters\n",
       kBadCommandLine,
       {}},
      {"the session script",
       {"--csv", "./a.session"},
       none,
       "sweep: --csv ./a.session is the session script: give another name\n",
       kBadCommandLine,
       {}},
      {"the geometry deck through a dangling link",
       {"--csv", "deck.csv"},
       [](const fs::path& d) { fs::create_symlink("VORELIX.INP", d / "deck.csv"); },
       "sweep: --csv deck.csv is the geometry deck: give another name\n",
       kBadCommandLine,
       {{"deck.csv", "-> VORELIX.INP"}}},
      {"the printer spool",
       {"--csv", "LPT1.PRN"},
       [](const fs::path& d) { write_file(d / "LPT1.PRN", "earlier printout\f\r\n"); },
       "sweep: --csv LPT1.PRN is the printer spool file: give another name\n",
       kBadCommandLine,
       {{"LPT1.PRN", "earlier printout\f\r\n"}}},
      {"one file for both outputs",
       {"--csv", "o.png", "--plot", "./o.png"},
       none,
       "sweep: --plot ./o.png is the --csv file: give another name\n",
       kBadCommandLine,
       {}},
      {"a directory that does not exist",
       {"--csv", "no/o.csv"},
       none,
       "sweep: cannot create file no/o.csv: No such file or directory\n",
       kFileError,
       {}},
      {"a directory",
       {"--csv", "sub"},
       [](const fs::path& d) { fs::create_directory(d / "sub"); },
       "sweep: cannot create file sub: Is a directory\n",
       kFileError,
       {{"sub", "<directory>"}}},
      {"a 254-character name", {"--csv", long_name}, none, "", kDone, {{long_name, table}}},
      {"a link to a regular file: the link kept, its target replaced",
       {"--csv", "link.csv"},
       [](const fs::path& d) {
         write_file(d / "target.csv", "old");
         fs::create_symlink("target.csv", d / "link.csv");
       },
       "",
       kDone,
       {{"link.csv", "-> target.csv"}, {"target.csv", table}}},
      {"standard output by name", {"--csv", "-"}, none, "", kDone, {}},
      {"a device node is written through",
       {"--csv", "null"},
       [](const fs::path& d) { make_device(d / "null", 3); },
       "",
       kDone,
       {{"null", "<device>"}},
       true},
      {"a link to a device node is written through",
       {"--csv", "to_null"},
       [](const fs::path& d) {
         make_device(d / "null", 3);
         fs::create_symlink("null", d / "to_null");
       },
       "",
       kDone,
       {{"null", "<device>"}, {"to_null", "-> null"}},
       true},
      {"a full device",
       {"--csv", "full"},
       [](const fs::path& d) { make_device(d / "full", 7); },
       "sweep: cannot write file full: No space left on device\n",
       kFileError,
       {{"full", "<device>"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.root_only && !is_root()) continue;
    ScratchDir dir;
    write_file(dir / "a.session", kSession);
    c.setup(dir.path());
    std::vector<std::string> args = {"--session", "a.session", "--band", band};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const SweepRun run = sweep(dir.path(), args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    const bool to_screen = c.args.size() == 2 && c.args[1] == "-";
    EXPECT_EQ(run.out, to_screen ? screen.out : "");
    std::map<std::string, std::string> expected = c.files;
    expected["a.session"] = kSession;
    EXPECT_EQ(files_in(dir.path()), expected);
  }
  if (!is_root()) {
    ScratchDir dir;
    write_file(dir / "a.session", kSession);
    write_file(dir / "o.csv", "kept");
    ::chmod((dir / "o.csv").c_str(), 0444);
    const SweepRun run =
        sweep(dir.path(), {"--session", "a.session", "--band", band, "--csv", "o.csv"});
    EXPECT_EQ(run.status, kFileError);
    EXPECT_EQ(run.err, "sweep: cannot create file o.csv: Permission denied\n");
    EXPECT_EQ(read_file(dir / "o.csv"), "kept");
  }
}

TEST(OutputFilesSession, SweepBandAndSessionBoundsAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
    int status;
  };
  const std::vector<Case> cases = {
      {{"--session", "a.session", "--band", "1.1e9,1.2e9,1e7"},
       "sweep: --band 1.1e9,1.2e9,1e7: the stop frequency is above the highest the analyzer "
       "takes, 1E9 MHz\n",
       kBadCommandLine},
      {{"--session", "a.session", "--band", "300,300.0000001,1e-8"},
       "sweep: --band 300,300.0000001,1e-8: the step is below the resolution of the frequency (10 "
       "significant digits printed, single precision computed): the frequency after 300 MHz "
       "would be 300 MHz again\n",
       kBadCommandLine},
      {{"--session", "sub", "--band", "300,301,1"},
       "sweep: cannot read session file sub: Is a directory\n",
       kFileError},
      {{"--session", "/dev/zero", "--band", "300,301,1"},
       "sweep: session file /dev/zero: the script ends before the first menu command (last "
       "screen lines: \"OUTPUT TO CONSOLE, PRINTER, OR DISK (C/P/D)?\", \"INPUT LINE LONGER THAN "
       "1000 CHARACTERS - TAKEN AS THE END OF INPUT\")\n",
       kFileError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[3]);
    ScratchDir dir;
    write_file(dir / "a.session", kSession);
    fs::create_directory(dir / "sub");
    const SweepRun run = sweep(dir.path(), c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST(OutputFilesSession, SweepSaysWhenItsStandardOutputOrTableIsLost) {
  struct Case {
    const char* what;
    std::string redirect, before, pipe;
    std::vector<std::string> extra;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"a full disk",
       "> /dev/full",
       "",
       "",
       {},
       "cannot write standard output: No space left on device"},
      {"closed", ">&-", "", "", {}, "cannot write standard output: Bad file descriptor"},
      {"a pipe closed after ten bytes",
       "",
       "",
       "| head -c 10 > /dev/null",
       {},
       "cannot write standard output: Broken pipe"},
      {"a file-size limit",
       "> .out",
       "ulimit -f 1;",
       "",
       {"--csv", "o.csv"},
       "cannot write file o.csv: File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_file(dir / "a.session", kSession);
    // A table of about 100 kB: more than a pipe holds.
    std::vector<std::string> args = {"--session", "a.session", "--band", "1,1000,1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const SweepRun run = sweep(dir.path(), args, c.redirect, c.before, c.pipe);
    EXPECT_EQ(run.status, kFileError);
    EXPECT_EQ(run.err, "sweep: " + c.err + "\n");
    EXPECT_EQ(files_in(dir.path()), (std::map<std::string, std::string>{{"a.session", kSession}}));
  }
}

TEST(OutputFilesSession, ASignalDuringTheSweepLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    ScratchDir dir;
    write_file(dir / "a.session", kSession);
    write_file(dir / "o.csv", "kept");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(99);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(VORELIX_SWEEP, "sweep", "--session", "a.session", "--band", "1,100000,1", "--csv",
              "o.csv", "--plot", "o.svg", static_cast<char*>(nullptr));
      ::_exit(98);
    }
    // Wait for both temporary files, then interrupt the sweep.
    int temporaries = 0;
    for (int i = 0; i < 400 && temporaries < 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      temporaries = 0;
      for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().rfind(".vx", 0) == 0) ++temporaries;
      }
    }
    EXPECT_EQ(temporaries, 2);
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(files_in(dir.path()),
              (std::map<std::string, std::string>{{"a.session", kSession}, {"o.csv", "kept"}}));
  }
}

TEST(OutputFilesSession, AOneFrequencyPictureNeverCostsTheTable) {
  if (std::system("command -v gnuplot > /dev/null 2>&1") != 0) GTEST_SKIP() << "no gnuplot";
  ScratchDir dir;
  write_file(dir / "a.session", kSession);
  const SweepRun run = sweep(dir.path(), {"--session", "a.session", "--band", "300,300,1", "--csv",
                                          "o.csv", "--plot", "p.png"});
  EXPECT_EQ(split_lines(read_file(dir / "o.csv")).size(), 2u);
  if (run.status == kDone) {
    EXPECT_EQ(read_file(dir / "p.png").substr(1, 3), "PNG");
  } else {
    EXPECT_EQ(run.status, kFileError);
    EXPECT_NE(run.err.find("the table was written to o.csv\n"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "p.png"));
  }
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().filename().string().rfind(".vx", 0), 0u) << entry.path();
  }
}

TEST(OutputFilesSession, PostprocRefusesThePlotNamesOfTheDeckTheSpoolAndTheFileShown) {
  ScratchDir dir;
  const std::string analyzer_session =
      "C\n7\n1\n1\n12\n0,0,-10.25\n0,0,10.25\n.001\nN\nN\n1\n6,1,0\n0\nC\nY\nCUR\nQ\n";
  ASSERT_EQ(run_program(VORELIX_ANALYZER, analyzer_session, dir.path()).exit_status, kDone);
  const std::string deck = read_file(dir / "VORELIX.INP");
  const std::string result = read_file(dir / "CUR.OUT");
  write_file(dir / "LPT1.PRN", "earlier printout\f\r\n");
  fs::create_symlink("LPT1.PRN", dir / "SPOOL.DAT");
  fs::create_symlink("CUR.OUT", dir / "LINK.DAT");
  const RunResult run =
      run_program(VORELIX_POSTPROC,
                  "CUR\nN\n3\n1\nN\n1\nN\nN\nVORELIX.INP\nLPT1.PRN\nSPOOL\n./CUR.OUT\nLINK\nP\nN\n",
                  dir.path());
  ASSERT_EQ(run.exit_status, kDone) << run.output;
  EXPECT_TRUE(in_order(split_lines(run.output),
                       {"VORELIX.INP IS THE GEOMETRY DECK - TYPE ANOTHER NAME",
                        "LPT1.PRN IS THE PRINTER SPOOL FILE - TYPE ANOTHER NAME",
                        "SPOOL.DAT IS THE PRINTER SPOOL FILE - TYPE ANOTHER NAME",
                        "./CUR.OUT IS THE RESULT FILE BEING SHOWN - TYPE ANOTHER NAME",
                        "LINK.DAT IS THE RESULT FILE BEING SHOWN - TYPE ANOTHER NAME"}));
  EXPECT_EQ(read_file(dir / "VORELIX.INP"), deck);
  EXPECT_EQ(read_file(dir / "LPT1.PRN"), "earlier printout\f\r\n");
  EXPECT_EQ(read_file(dir / "CUR.OUT"), result);
  EXPECT_NE(read_file(dir / "P.DAT").find("\r\n"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().filename().string().rfind(".vx", 0), 0u) << entry.path();
  }
}

// The Touchstone file of sweep and the best session and log of optimize go
// through the same output layer as sweep's table: a link keeps pointing at
// its replaced target, the deck through a dangling link is refused, a full
// device ends the run with the system's reason and leaves no temporary file.
TEST(OutputFilesSession, TouchstoneAndOptimizerFilesMeetHostileNamesAsTheTableLayerDoes) {
  const std::string tuned = "C\n7\n1\n1\n50\n0,0,{-L/2}\n0,0,{L/2}\n.001\nN\nN\n1\n25,1,0\n0\nQ\n";
  struct Output {
    const char* what;
    std::string program;
    std::vector<std::string> args;  // the output name follows
    std::string extension;
  };
  const Output outputs[] = {
      {"sweep --touchstone",
       VORELIX_SWEEP,
       {"--session", "a.session", "--band", "300,301,1", "--csv", "t.csv", "--touchstone"},
       ".s1p"},
      {"optimize --out",
       VORELIX_OPTIMIZE,
       {"--session", "a.session", "--var", "L=0.4:0.6", "--goal", "r >= 0 @ 300", "--max-evals",
        "3", "--out"},
       ".session"},
      {"optimize --log",
       VORELIX_OPTIMIZE,
       {"--session", "a.session", "--var", "L=0.4:0.6", "--goal", "r >= 0 @ 300", "--max-evals",
        "3", "--log"},
       ".csv"},
  };
  for (const Output& output : outputs) {
    SCOPED_TRACE(output.what);
    const std::string session = output.program == VORELIX_SWEEP ? kSession : tuned;
    const std::string program_name = output.program == VORELIX_SWEEP ? "sweep" : "optimize";
    const auto run = [&](const fs::path& dir, const std::string& name) {
      std::vector<std::string> args = output.args;
      args.push_back(name);
      return run_with_arguments(output.program, args, dir);
    };
    const auto outputs_of = [&](const fs::path& dir) {
      std::map<std::string, std::string> files = files_in(dir);
      files.erase("a.session");
      files.erase("t.csv");
      return files;
    };
    {  // a link to a regular file: the link kept, its target replaced
      ScratchDir dir;
      write_file(dir / "a.session", session);
      write_file(dir / ("target" + output.extension), "old");
      fs::create_symlink("target" + output.extension, dir / ("link" + output.extension));
      const ArgumentRun linked = run(dir.path(), "link" + output.extension);
      EXPECT_EQ(linked.exit_status, kDone) << linked.err;
      const auto files = outputs_of(dir.path());
      EXPECT_EQ(files.size(), 2u);
      EXPECT_EQ(files.at("link" + output.extension), "-> target" + output.extension);
      EXPECT_NE(files.at("target" + output.extension), "old");
      EXPECT_FALSE(files.at("target" + output.extension).empty());
    }
    {  // the geometry deck through a dangling link
      ScratchDir dir;
      write_file(dir / "a.session", session);
      fs::create_symlink("VORELIX.INP", dir / ("deck" + output.extension));
      const ArgumentRun refused = run(dir.path(), "deck" + output.extension);
      EXPECT_EQ(refused.exit_status, kBadCommandLine) << refused.err;
      EXPECT_NE(refused.err.find("is the geometry deck"), std::string::npos) << refused.err;
      EXPECT_EQ(
          outputs_of(dir.path()),
          (std::map<std::string, std::string>{{"deck" + output.extension, "-> VORELIX.INP"}}));
    }
    if (is_root()) {  // a full device
      ScratchDir dir;
      write_file(dir / "a.session", session);
      make_device(dir / ("full" + output.extension), 7);
      const ArgumentRun full = run(dir.path(), "full" + output.extension);
      EXPECT_EQ(full.exit_status, kFileError) << full.err;
      EXPECT_NE(full.err.find(program_name + ": cannot write file full" + output.extension +
                              ": No space left on device"),
                std::string::npos)
          << full.err;
      EXPECT_EQ(outputs_of(dir.path()),
                (std::map<std::string, std::string>{{"full" + output.extension, "<device>"}}));
    }
  }
}

}  // namespace
}  // namespace vorelix::test_support
