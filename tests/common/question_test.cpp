/*
 * Checks the prompts of the question module on a Console built over string streams, so that both
 * what is typed and what is shown can be compared. An answer line is split on commas into items
 * that must match the question's items in number and kind. A refused line prints "?Redo from
 * start" and asks again, and end of input throws EndOfInput. Numbers take E or D exponents and
 * must fit in a float, and whole numbers must round into 16 bits. File names are checked for
 * control characters and emptiness, and lines longer than kMaxInputLine end the input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "common/console.h"
#include "common/question.h"

namespace vorelix::common {
namespace {

// A console on strings: what the user types and what the screen shows.
struct Keyboard {
  // The first ConsoleMode flag takes echo; the members are declared so that in and screen exist
  // before console is built from them.
  explicit Keyboard(const std::string& typed, bool echo = true)
      : in(typed), console(in, screen, ConsoleMode{echo, false, false}) {}
  std::istringstream in;
  std::ostringstream screen;
  Console console;
};

TEST(Question, WritesThePromptAndEchoesTheTypedLine) {
  Keyboard k("12.5\n");
  EXPECT_EQ(ask_real(k.console, "FREQUENCY (MHZ)"), 12.5f);
  EXPECT_EQ(k.screen.str(), "FREQUENCY (MHZ)? 12.5\n");
}

TEST(Question, DoesNotEchoWhenTheKeyboardShowsTheLineItself) {
  Keyboard k("7\n", false);
  EXPECT_EQ(ask_integer(k.console, "N"), 7);
  EXPECT_EQ(k.screen.str(), "N? ");
  // Without echo, the Enter key itself must have moved the console's column back to one.
  EXPECT_EQ(k.console.out().column(), 1);  // the Enter ended the screen line
}

TEST(Question, AsksAgainAfterRedoFromStartForLinesThatDoNotFit) {
  // Each line fails for a two-number question: wrong item count, a malformed or non-finite number,
  // a value outside float range, or an empty line.
  const char* bad_lines[] = {
      "ABC",   "1,2,3",  "1",    "1,",    ",2", "nan,1", "inf,1",  "1e39,1", "1,-1E39",
      "1 2,3", "1..2,3", "1e,2", "--1,2", "",   "+,1",   "0x10,1", "1,2 3",
  };
  for (const char* bad : bad_lines) {
    Keyboard k(std::string(bad) + "\n3,-4.5\n");
    float a = 0, b = 0;
    ask(k.console, "X, Y", {real_item(a), real_item(b)});
    EXPECT_EQ(a, 3.0f) << bad;
    EXPECT_EQ(b, -4.5f) << bad;
    // The refused line is echoed, then the message, then the prompt again.
    EXPECT_EQ(k.screen.str(), "X, Y? " + std::string(bad) + "\n?Redo from start\nX, Y? 3,-4.5\n")
        << bad;
  }
}

TEST(Question, AcceptsTheNumberFormsOfTheKeyboardAndTheFiles) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"1", 1.0f},         {" -2.5 ", -2.5f},   {".5", 0.5f},     {"5.", 5.0f},
      {"+3", 3.0f},        {"1E3", 1000.0f},    {"1e-3", 0.001f}, {"2D2", 200.0f},
      {"-1.5d+1", -15.0f}, {"3.4E38", 3.4e38f}, {"0", 0.0f},      {"\t7\t", 7.0f},
  };
  for (const Case& c : cases) {
    float v = -1;
    EXPECT_TRUE(parse_number(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // Each refused text leaves v at its earlier value of -1.
  const char* refused[] = {"",     " ",    ".",     "E5",  "1E",  "1E+", "nan", "inf",
                           "-inf", "1e39", "-1e39", "1,5", "1/2", "12a", "a12", "1 000"};
  for (const char* text : refused) {
    float v = -1;
    EXPECT_FALSE(parse_number(text, v)) << text;
    EXPECT_EQ(v, -1.0f) << text;
  }
}

TEST(Question, RoundsWholeNumbersHalfAwayFromZeroWithinSixteenBits) {
  struct Case {
    const char* typed;
    std::int16_t value;
  };
  // Rounding is half away from zero before the 16-bit range check.
  const Case accepted[] = {{"2.5", 3},         {"-2.5", -3},         {"2.4", 2},
                           {"32767.4", 32767}, {"-32768.4", -32768}, {"1E2", 100}};
  for (const Case& c : accepted) {
    Keyboard k(std::string(c.typed) + "\n");
    EXPECT_EQ(ask_integer(k.console, "N"), c.value) << c.typed;
  }
  // 32767.5 rounds to 32768 and -32768.5 to -32769, both outside 16 bits, so they are asked again.
  for (const char* typed : {"32767.5", "-32768.5", "40000", "1E10"}) {
    Keyboard k(std::string(typed) + "\n9\n");
    EXPECT_EQ(ask_integer(k.console, "N"), 9) << typed;
    EXPECT_NE(k.screen.str().find("?Redo from start"), std::string::npos) << typed;
  }
}

TEST(Question, TakesTextAsTypedWithoutTheSurroundingBlanks) {
  Keyboard k("  RUN 1.OUT \n");
  // Blanks inside the answer are kept; only the ones around it go.
  EXPECT_EQ(ask_text(k.console, "FILENAME (NAME.OUT)"), "RUN 1.OUT");
  Keyboard mixed(" y , 4 \n");
  std::string answer;
  std::int16_t n = 0;
  ask(mixed.console, "ANSWER, COUNT", {text_item(answer), integer_item(n)});
  EXPECT_EQ(answer, "y");
  EXPECT_EQ(n, 4);
}

TEST(Question, AcceptsWindowsLineEnds) {
  Keyboard k("1.5,2\r\n");
  float a = 0, b = 0;
  ask(k.console, "A, B", {real_item(a), real_item(b)});
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 2.0f);
}

// The line is refused and no further line follows, so EndOfInput is thrown.
TEST(Question, ThrowsEndOfInputAndStoresNothingFromARefusedLine) {
  Keyboard k("1,X\n");
  float a = 8, b = 9;
  EXPECT_THROW(ask(k.console, "A, B", {real_item(a), real_item(b)}), EndOfInput);
  EXPECT_EQ(a, 8.0f);
  EXPECT_EQ(b, 9.0f);
  // The unanswered prompt's line is ended so later output starts clean.
  EXPECT_EQ(k.screen.str(), "A, B? 1,X\n?Redo from start\nA, B? \n");
  Keyboard none("");
  EXPECT_THROW(ask_text(none.console, "Q"), EndOfInput);
  EXPECT_THROW(read_answer_line(none.console), EndOfInput);
}

TEST(Question, AFileNameWithAControlCharacterIsAskedAgain) {
  // The explicit lengths keep the embedded NUL inside the strings.
  Keyboard k(std::string("AB\0CD\nRUN\n", 10));
  EXPECT_EQ(ask_file_name(k.console, "FILENAME (NAME.OUT)"), "RUN");
  EXPECT_EQ(k.screen.str(), std::string("FILENAME (NAME.OUT)? AB\0CD\n", 27) +
                                "A FILE NAME MAY NOT HOLD CONTROL CHARACTERS\n"
                                "FILENAME (NAME.OUT)? RUN\n");
}

// An empty name would make a hidden file such as ".OUT" or ".DAT".
TEST(Question, AnEmptyFileNameIsAskedAgain) {
  // A line of blanks alone counts as empty too.
  Keyboard k("\n   \nRUN\n");
  EXPECT_EQ(ask_file_name(k.console, "FILENAME (NAME.OUT)"), "RUN");
  EXPECT_EQ(k.screen.str(),
            "FILENAME (NAME.OUT)? \n"
            "A FILE NAME IS NEEDED - TYPE A NAME\n"
            "FILENAME (NAME.OUT)?    \n"
            "A FILE NAME IS NEEDED - TYPE A NAME\n"
            "FILENAME (NAME.OUT)? RUN\n");
}

// An over-long line ends the input for good: the lines after it are not
// taken as answers.
TEST(Question, ALineLongerThanTheBoundEndsTheInput) {
  // A line of exactly kMaxInputLine characters is taken; the next one, one longer, ends the input.
  Keyboard k(std::string(kMaxInputLine, '7') + "\n" + std::string(kMaxInputLine + 1, '7') +
             "\n5\n");
  EXPECT_EQ(ask_text(k.console, "A"), std::string(kMaxInputLine, '7'));
  EXPECT_THROW(ask_real(k.console, "B"), EndOfInput);
  // After the over-long line, the "5" line is not read as an answer.
  EXPECT_THROW(ask_real(k.console, "C"), EndOfInput);
  EXPECT_FALSE(k.console.read_key());
  // The message text expects kMaxInputLine to be 1000.
  EXPECT_NE(k.screen.str().find(
                "B? \nINPUT LINE LONGER THAN 1000 CHARACTERS - TAKEN AS THE END OF INPUT\n"),
            std::string::npos);
}

TEST(Question, AcceptsCarriageReturnsAloneAsLineEnds) {
  // A lone CR ends a line like CR LF, and the last line is taken without any line end.
  Keyboard k("1.5\r2\r\n3");
  EXPECT_EQ(ask_real(k.console, "A"), 1.5f);
  EXPECT_EQ(ask_real(k.console, "B"), 2.0f);
  EXPECT_EQ(ask_real(k.console, "C"), 3.0f);
}

}  // namespace
}  // namespace vorelix::common
