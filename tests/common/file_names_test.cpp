#include <gtest/gtest.h>

#include "common/file_names.h"

namespace vorelix {
namespace {

TEST(FileNames, AppendsTheExtensionUnlessTheFourthCharacterFromTheEndIsAPoint) {
  struct Case { const char* typed; const char* extension; const char* expected; };
  const Case cases[] = {
      {"RUN", ".OUT", "RUN.OUT"},     {"RUN.TXT", ".OUT", "RUN.TXT"},
      {"A.B", ".OUT", "A.B.OUT"},     {"PLOT", ".DAT", "PLOT.DAT"},
      {"X.DAT", ".DAT", "X.DAT"},     {"RUN.OUTPUT", ".OUT", "RUN.OUTPUT.OUT"},
      {"AB.C.D", ".OUT", "AB.C.D"},   // fourth from the end is the first point
      // Shorter than four characters: only a leading point counts.
      {".AB", ".OUT", ".AB"},         {".", ".OUT", "."},
      {"AB", ".OUT", "AB.OUT"},       {"A.", ".DAT", "A..DAT"},
  };
  for (const Case& c : cases) EXPECT_EQ(with_default_extension(c.typed, c.extension), c.expected) << c.typed;
}

}  // namespace
}  // namespace vorelix
