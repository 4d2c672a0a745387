// The placeholders of a session template: numbers written so that the
// analyzer's keyboard reads back the same single-precision value, filled
// scripts, and templates refused with their line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/question.h"
#include "optimize/optimize_error.h"
#include "optimize/session_template.h"

namespace vorelix::optimize {
namespace {

TEST(AnswerNumber, ReadsBackAsTheSameFloatInTheFewestDigits) {
  for (const double value : {0.25, -0.2383203125, 0.1, 1.0 / 3.0, 1e-5, 123456789.0, -7e30,
                             1.17549435e-38, 299.8, 0.0}) {
    const auto text = answer_number(value);
    ASSERT_TRUE(text) << value;
    float back = 0;
    ASSERT_TRUE(common::parse_number(*text, back)) << *text;
    EXPECT_EQ(back, static_cast<float>(value)) << *text;
  }
  EXPECT_EQ(*answer_number(0.25), "0.25");
  EXPECT_EQ(*answer_number(0.1), "0.1");  // not 0.100000001: 0.1 reads as the same float
  EXPECT_FALSE(answer_number(1e39));      // not finite in single precision
  EXPECT_FALSE(answer_number(std::numeric_limits<double>::quiet_NaN()));
}

TEST(SessionTemplate, FillsEveryPlaceholderAndKeepsTheRest) {
  const SessionTemplate session("D\r\nX\r\n{-S},0,{-L/2}\r\n{sqrt(L*L)+S*0}\r\nQ\r\n", {"L", "S"},
                                "t.template");
  EXPECT_EQ(session.placeholders().size(), 3u);
  std::string reason;
  const auto filled = session.fill({0.5, 0.1}, reason);
  ASSERT_TRUE(filled) << reason;
  EXPECT_EQ(*filled, "D\r\nX\r\n-0.1,0,-0.25\r\n0.5\r\nQ\r\n");
  // A division by zero gives no antenna, with the line.
  const SessionTemplate divide("D\n{L/S}\n", {"L", "S"}, "t.template");
  EXPECT_FALSE(divide.fill({1, 0}, reason));
  EXPECT_NE(reason.find("line 2"), std::string::npos) << reason;
}

TEST(SessionTemplate, RefusesMalformedPlaceholdersWithTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"D\n{L\n", "line 2: a \"{\" without its \"}\" on the same line"},
      {"D\nL}\n", "line 2: a \"}\" without its \"{\""},
      {"{ }\n", "line 1: an empty placeholder {}"},
      {"{L{S}}\n", "line 1: a \"{\" without its \"}\""},
      {"\n\n{L+Q}\n", "line 3: {L+Q}: no variable Q"},
      {"{L*}\n", "line 1: {L*}: "},
      {"{L,S}\n", "gives more than one value"},
      {"{L\x01}\n", "may not hold control characters"},
  };
  for (const auto& c : cases) {
    try {
      SessionTemplate session(c.text, {"L", "S"}, "t.template");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const OptimizeError& error) {
      EXPECT_EQ(error.exit_status, kExitBadCommandLine);
      EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
      EXPECT_EQ(error.message.rfind("template t.template, line ", 0), 0u) << error.message;
    }
  }
}

}  // namespace
}  // namespace vorelix::optimize
