/*
 * Tests Symbols. read evaluates one field, either as a plain number rounded to single or as an
 * expression over earlier symbols and built-in constants and functions, and returns a FieldValue
 * with a value and an optional error. define takes comma-separated name=expression assignments,
 * evaluates them left to right so later ones can use earlier ones, and returns an error message or
 * nullopt. Refusals name the offending symbol or expression.
 */
#include "deckconv/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vorelix::deckconv {
namespace {

TEST(Symbols, PlainNumbersReadAsSinglePrecisionExactlyAsBefore) {
  const Symbols symbols;
  // 0.1 rounded once to single, not through double.
  EXPECT_EQ(symbols.read("0.1").value, static_cast<double>(0.1f));
  EXPECT_EQ(symbols.read(" 1D-3 ").value, static_cast<double>(1e-3f));
  // An empty field reads as 0 and is not an error.
  EXPECT_EQ(symbols.read("").value, 0.0);
  EXPECT_FALSE(symbols.read("").error);
  EXPECT_TRUE(is_plain_number("-2.5e+3"));
  // A dangling exponent makes the text an expression rather than a plain number.
  EXPECT_FALSE(is_plain_number("2.5e"));
  EXPECT_FALSE(is_plain_number("2*3"));
}

TEST(Symbols, DefinitionsAreExpressionsOfEarlierSymbols) {
  Symbols symbols;
  ASSERT_EQ(symbols.define("len=2.5, r=1e-3"), std::nullopt);
  ASSERT_EQ(symbols.define("half = len/2 , d=sqrt(len^2+(2*half)^2)"), std::nullopt);
  EXPECT_DOUBLE_EQ(symbols.read("half").value, 1.25);
  EXPECT_DOUBLE_EQ(symbols.read("d").value, std::sqrt(12.5));
  // r was defined from the plain number 1e-3, so it holds that single's value, and the sum carries
  // the same rounding.
  EXPECT_DOUBLE_EQ(symbols.read("-half*2+r").value, -2.5 + static_cast<double>(1e-3f));
  EXPECT_NEAR(symbols.read("sin(pi/6)").value, 0.5, 1e-15);
  EXPECT_DOUBLE_EQ(symbols.read("max(len, 3)").value, 3);
  // A symbol defined again takes its new value from then on.
  ASSERT_EQ(symbols.define("len=len+1"), std::nullopt);
  EXPECT_DOUBLE_EQ(symbols.read("len").value, 3.5);
  // half keeps 1.25 because it was computed when it was defined and is not re-evaluated from the
  // new len.
  EXPECT_DOUBLE_EQ(symbols.read("half").value, 1.25);
}

TEST(Symbols, UndefinedNamesAndBadExpressionsAreNamed) {
  Symbols symbols;
  EXPECT_EQ(symbols.read("H").error, "undefined symbol H");
  EXPECT_EQ(symbols.read("2*foo+1").error, "undefined symbol foo");
  EXPECT_EQ(symbols.define("a=b"), "undefined symbol b");
  EXPECT_EQ(symbols.define("a"), "no = in the definition a");
  EXPECT_EQ(symbols.define("2a=1"), "bad symbol name 2a");
  // Built-in names such as sin and pi cannot be redefined.
  EXPECT_EQ(symbols.define("sin=1"), "sin is the name of a constant or function");
  EXPECT_EQ(symbols.define("a=1/0"), "the value of a is not finite");
  // A name longer than the expression library holds is refused, not thrown.
  const std::string long_name(130, 'Z');
  const auto too_long = symbols.define(long_name + "=1");
  ASSERT_TRUE(too_long);
  // rfind with position 0 succeeds only at the start, so this is a prefix check; the library's
  // reason follows inside the parentheses.
  EXPECT_EQ(too_long->rfind("bad symbol name " + long_name + " (", 0), 0u) << *too_long;
  EXPECT_EQ(symbols.read(long_name + "+1").error, "undefined symbol " + long_name);
  const FieldValue bad = symbols.read("3*(");
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->rfind("bad expression 3*(", 0), 0u);
  // An assignment inside a field is no way to change a symbol.
  ASSERT_EQ(symbols.define("c=1"), std::nullopt);
  EXPECT_TRUE(symbols.read("c=5").error);
  EXPECT_DOUBLE_EQ(symbols.read("c").value, 1);
}

}  // namespace
}  // namespace vorelix::deckconv
