// A session template: an ordinary analyzer session script whose answers may
// hold {expression} placeholders over named variables ("0,0,{-L/2}",
// "{0.2*L + S}").  Filling it replaces each placeholder by the value of its
// expression, written so that the analyzer's keyboard reads back the same
// single-precision number.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorelix::optimize {

// The longest expression a placeholder may hold, and the most placeholders a
// template may have: a session script is a few hundred short answers.
inline constexpr std::size_t kMaxExpressionLength = 200;
inline constexpr std::size_t kMaxPlaceholders = 10000;

struct Placeholder {
  std::size_t begin = 0;  // the offset of "{" in the text
  std::size_t end = 0;    // one past "}"
  std::string expression;
  int line = 0;  // 1 for the first line, for messages
};

// A variable name: a letter, then letters, digits or underscores, at most 30
// characters (the expression library's own limit is far above it).
bool is_variable_name(std::string_view name);

// `value` as the answer text the analyzer reads back as float(value): the
// shortest "%.9g" spelling of the single-precision value.  Nothing when the
// value is not finite in single precision.
std::optional<std::string> answer_number(double value);

class SessionTemplate {
 public:
  // Finds the placeholders of `text` and checks each expression against the
  // variables `names` (every name in an expression must be one of them).
  // Throws OptimizeError (exit status 2) with the line and the reason: an
  // unclosed "{", a "{" inside a placeholder, an empty one, a "}" without
  // its "{", an expression that does not parse or names an unknown variable.
  SessionTemplate(std::string text, const std::vector<std::string>& names,
                  const std::string& file_name);

  const std::vector<Placeholder>& placeholders() const { return placeholders_; }
  const std::string& text() const { return text_; }

  // The script with every placeholder replaced by its value for `values`
  // (one per name, in the order of the names).  Nothing, and `reason` set,
  // when an expression's value is not a finite single-precision number (a
  // division by zero, say): such values give no antenna.
  std::optional<std::string> fill(const std::vector<double>& values, std::string& reason) const;

 private:
  std::string text_;
  std::vector<std::string> names_;
  std::vector<Placeholder> placeholders_;
};

}  // namespace vorelix::optimize
