/*
 * Checks with_default_extension, which appends the extension unless the name already has a point
 * four characters from its end, and has_control_character, which marks names holding control bytes
 * as unusable.
 */
#include <gtest/gtest.h>

#include "common/file_names.h"

namespace vorelix::common {
namespace {

TEST(FileNames, AppendsTheExtensionUnlessTheFourthCharacterFromTheEndIsAPoint) {
  struct Case {
    const char* typed;
    const char* extension;
    const char* expected;
  };
  // A point anywhere else, as in RUN.OUTPUT or A.B, still gets the extension appended.
  const Case cases[] = {
      {"RUN", ".OUT", "RUN.OUT"},
      {"RUN.TXT", ".OUT", "RUN.TXT"},
      {"A.B", ".OUT", "A.B.OUT"},
      {"PLOT", ".DAT", "PLOT.DAT"},
      {"X.DAT", ".DAT", "X.DAT"},
      {"RUN.OUTPUT", ".OUT", "RUN.OUTPUT.OUT"},
      {"AB.C.D", ".OUT", "AB.C.D"},  // fourth from the end is the first point
      // Shorter than four characters: only a leading point counts.
      {".AB", ".OUT", ".AB"},
      {".", ".OUT", "."},
      {"AB", ".OUT", "AB.OUT"},
      {"A.", ".DAT", "A..DAT"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(with_default_extension(c.typed, c.extension), c.expected) << c.typed;
}

TEST(FileNames, ControlCharactersMakeANameUnusable) {
  // Tab, carriage return, 0x1F, 0x7F and an embedded NUL are refused; spaces, commas, bytes at
  // 0x80 and above and the empty name pass.
  const struct {
    std::string name;
    bool refused;
  } cases[] = {
      {"RUN.OUT", false},
      {"A B,C.OUT", false},
      {"\xC3\x84RGER.OUT", false},
      {std::string("VORELIX.INP\0X", 13), true},
      {"A\tB", true},
      {"A\rB", true},
      {"A\x1F", true},
      {"A\x7F", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(has_control_character(c.name), c.refused) << c.name;
}

}  // namespace
}  // namespace vorelix::common
