// Scripted sessions of the post-processor's driver: the banner, the file
// name rule, the CONTINUE loop, broken and oversized result files, and the
// end of the keyboard input at any question.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

const char* const kBanner = "                 ++++ VORELIX POST-PROCESSOR ++++";
const char* const kUnknownKind = " 1 , 1 ,Z\r\n 0 , 0 , 0 , 0 \r\n";
const char* const kTwoWires =
    " 2 , .5 ,C\r\n"
    " 0 , 0 , 0 , 0 \r\n .3 ,-.4 , .5 ,-53.1301 \r\n 0 , 0 , 0 , 0 \r\n 1 , 1 , 1 , 1\r\n"
    " 0 , 0 , 0 , 0 \r\n .6 ,-.8 , 1 ,-53.1301 \r\n 0 , 0 , 0 , 0 \r\n 1 , 1 , 1 , 1\r\n";

TEST(PostprocDriver, TheTypedNameGetsOutUnlessItHasAnExtension) {
  struct Case {
    const char* answer;
    const char* file;
  };
  const Case cases[] = {
      {"RUN1", "RUN1.OUT"}, {"RUN1.TXT", "RUN1.TXT"}, {"AB", "AB.OUT"},
      {".AB", ".AB"},       {"A.B", "A.B.OUT"},       {"run1.out", "run1.out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScratchDir dir;
    write_file(dir / c.file, kUnknownKind);
    const RunResult run = run_program(VORELIX_POSTPROC, script({c.answer, "N"}), dir.path());
    EXPECT_EQ(run.exit_status, 0);
    // An unknown kind leads straight to the CONTINUE question.
    const std::vector<std::string> expected = {
        kBanner, "", std::string("VORELIX OUTPUT DATA FILE (name.OUT) ? ") + c.answer, "",
        "CONTINUE (Y/N) ? N"};
    EXPECT_EQ(split_lines(run.output), expected);
  }
}

TEST(PostprocDriver, OnlyAnUpperCaseYContinues) {
  ScratchDir dir;
  write_file(dir / "X.OUT", kUnknownKind);
  for (const char* answer : {"y", "N", "", "n"}) {
    SCOPED_TRACE(answer);
    const RunResult run =
        run_program(VORELIX_POSTPROC, script({"X", answer, "X", "N"}), dir.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(count(split_lines(run.output), kBanner), 1);
  }
  const RunResult run = run_program(VORELIX_POSTPROC, script({"X", "Yes", "X", "N"}), dir.path());
  EXPECT_EQ(count(split_lines(run.output), kBanner), 2);
  EXPECT_EQ(run.exit_status, 0);
}

// A broken or missing file ends the program with a message naming it.
TEST(PostprocDriver, BrokenResultFilesEndTheProgramWithAMessage) {
  struct Case {
    const char* contents;  // nullptr: no file at all
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "Cannot open file BAD.OUT: No such file or directory"},
      {" 2 , .5 ,C\r\n .3 ,-.4 , .5 ,-53.1301 \r\n 1 , 1 , 1 , 1\r\n .3 ,-.4 ,",
       "Result file BAD.OUT ends too early: its header promises 2 wires"},
      {" 2 , 100 ,E\r\n .3 , .4 , .5 , 53.1301 \r\n",
       "Result file BAD.OUT ends too early: its header promises 2 field points"},
      {" 1 , 1.5 ,D\r\n 0 , 0 , 1.5 , n/a , 1.5 \r\n",
       "Result file BAD.OUT, line 2: \"n/a\" is not a number"},
      // Cut inside its last number: -9 may be the start of -9.051448.
      {" 2 , 1 ,D\r\n 10 , 0 ,-8.5 ,-999 ,-8.5 \r\n 20 , 0 ,-9.051448 ,-999 ,-9",
       "Result file BAD.OUT ends too early: its header promises 2 directions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    if (c.contents != nullptr) write_file(dir / "BAD.OUT", c.contents);
    const RunResult run = run_program(VORELIX_POSTPROC, script({"BAD", "N"}), dir.path());
    EXPECT_EQ(run.exit_status, 1);
    const std::vector<std::string> out = split_lines(run.output);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), c.message);
    EXPECT_EQ(count(out, "CONTINUE (Y/N) ? N"), 0);
  }
}

TEST(PostprocDriver, APlotFileThatCannotBeCreatedEndsTheProgramWithAMessage) {
  ScratchDir dir;
  write_file(dir / "RUN1.OUT", kTwoWires);
  const RunResult run =
      run_program(VORELIX_POSTPROC,
                  script({"RUN1", "N", "1", "3", "1", "N", "3", "NODIR/PLOT1", "N"}), dir.path());
  EXPECT_EQ(run.exit_status, 1);
  const std::vector<std::string> out = split_lines(run.output);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "Cannot create file NODIR/PLOT1.DAT: No such file or directory");
}

// A file too large for the tables is refused; the next file loads as usual.
TEST(PostprocDriver, AFileBeyondTheCapacitiesIsRefusedAndTheSessionGoesOn) {
  ScratchDir dir;
  std::string big = " 1 , .5 ,C\r\n";
  for (int i = 0; i < 400; ++i) big += " .3 ,-.4 , .5 ,-53.1301 \r\n";
  big += " 1 , 1 , 1 , 1\r\n";
  write_file(dir / "BIG.OUT", big);
  write_file(dir / "RUN1.OUT", kTwoWires);
  const RunResult run = run_program(
      VORELIX_POSTPROC,
      script({"BIG", "Y", "RUN1", "N", "2", "3", "1", "N", "1", "N", "N", "PLOT1", "N"}),
      dir.path());
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> out = split_lines(run.output);
  EXPECT_EQ(count(out,
                  "Result file BIG.OUT holds more than 300 current rows (separators counted); "
                  "at most 300 can be loaded"),
            1);
  EXPECT_EQ(count(out, kBanner), 2);
  // Wire 2's magnitudes by row position.
  const std::vector<std::string> expected = {" 0 , 2 , 0 , 1 ", " 0 , 0 ", " 1 , 1 ", " 2 , 0 ",
                                             "-1.234 ,-1.234 "};
  EXPECT_EQ(split_lines(read_file(dir / "PLOT1.DAT")), expected);
}

// The keyboard input may end at any question: the program ends cleanly, with
// status 2 so that a script sees the session was cut; only the whole script,
// down to the last CONTINUE answer, ends with 0.
TEST(PostprocDriver, EndOfInputAtAnyQuestionEndsTheProgramCleanly) {
  const std::vector<std::string> answers = {
      "RUN1", "Y", "N", "2", "1", "2",  "0,0,0", "0,0,1", "Y", "N",     "1", "3",    "1", "N",
      "2",    "Y", "0", "1", "Y", "-1", "0",     "1",     "2", "PLOT1", "Y", "RUN1", "N"};
  ScratchDir dir;
  write_file(dir / "RUN1.OUT", kTwoWires);
  for (std::size_t k = 0; k < answers.size(); ++k) {
    SCOPED_TRACE(k);
    std::string input;
    for (std::size_t i = 0; i < k; ++i) input += answers[i] + "\n";
    std::filesystem::remove(dir / "PLOT1.DAT");
    const RunResult run = run_program(VORELIX_POSTPROC, input, dir.path());
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.output.find("Redo"), std::string::npos);
    // The plot data file exists once its name has been given.
    EXPECT_EQ(std::filesystem::exists(dir / "PLOT1.DAT"), k > 23);
  }
  // The whole script: wire 2's real parts by distance (step .5), wire 1's
  // magnitudes by position, format 2 with both ranges changed.
  const std::vector<std::string> expected = {
      " 0 , 1 ,-1 , 0 , 1 , 2 ", " 0 , 0 ", " .5 , .6 ", " 1 , 0 ",
      " 1.234 ,-1.234 ",         " 0 , 0 ", " 1 , .5 ",  " 2 , 0 ",
      "-1.234 ,-1.234 "};
  EXPECT_EQ(split_lines(read_file(dir / "PLOT1.DAT")), expected);
  // Answered N at the first CONTINUE question, the session is complete.
  std::string whole;
  for (std::size_t i = 0; i < 24; ++i) whole += answers[i] + "\n";
  EXPECT_EQ(run_program(VORELIX_POSTPROC, whole + "N\n", dir.path()).exit_status, 0);
}

}  // namespace
}  // namespace vorelix::test_support
