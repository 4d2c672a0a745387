/*
 * Splits a session template into literal text and {expression} placeholders, then fills the
 * placeholders with numbers. The constructor scans the text once, records each placeholder's
 * offsets and line, and test-evaluates every expression with muParser against the given names,
 * throwing command_line_error on the first problem. fill evaluates the same expressions with the
 * caller's values. It splices each number, spelled by answer_number, between the unchanged
 * stretches of text.
 */
#include "optimize/session_template.h"

#include <muParser.h>

#include <cmath>
#include <cstdio>

#include "common/file_names.h"
#include "common/question.h"
#include "optimize/optimize_error.h"

namespace vorelix::optimize {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The expression library's message without its closing period.
std::string library_reason(const mu::Parser::exception_type& e) {
  // Every trailing period is dropped so the reason can sit inside a longer sentence.
  std::string reason = e.GetMsg();
  while (!reason.empty() && reason.back() == '.') reason.pop_back();
  return reason;
}

}  // namespace

bool is_variable_name(std::string_view name) {
  // The first character must be a letter, so "_x" and "2L" are refused, as is any name of 31
  // characters or more.
  if (name.empty() || name.size() > 30 || !is_letter(name.front())) return false;
  for (char c : name) {
    if (!is_letter(c) && !is_digit(c) && c != '_') return false;
  }
  // "pi" is refused because both parsers below define it as a constant.
  return name != "pi";
}

std::optional<std::string> answer_number(double value) {
  const float single = static_cast<float>(value);
  // A double beyond float range, such as 1e39, becomes infinity here and gets no spelling.
  if (!std::isfinite(single)) return std::nullopt;
  // The shortest spelling that reads back as the same float: 9 significant
  // digits always do; fewer are tried first for answers a person can read.
  char text[40];
  // Example: 0.1 stops at "0.1", which parses to float(0.1); 2.5 needs two digits because its
  // one-digit spelling reads back as another float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(single));
    float back = 0;
    if (common::parse_number(text, back) && back == single) break;
  }
  // The keyboard reads "e" exponents in either case; "-0" is read as 0.
  return std::string(text);
}

SessionTemplate::SessionTemplate(std::string text, const std::vector<std::string>& names,
                                 const std::string& file_name)
    : text_(std::move(text)), names_(names) {
  const std::string prefix = "template " + common::shown_text(file_name) + ", line ";
  int line = 1;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    if (c == '\n') ++line;
    // Any "}" met by this loop lies outside a placeholder, because i = j skips past each
    // placeholder's closing brace.
    if (c == '}') {
      throw command_line_error(prefix + std::to_string(line) + ": a \"}\" without its \"{\"");
    }
    if (c != '{') continue;
    Placeholder placeholder;
    placeholder.begin = i;
    placeholder.line = line;
    std::size_t j = i + 1;
    // The placeholder ends at the first "}"; a "{", a line break or the end of the text before it
    // is an error.
    while (j < text_.size() && text_[j] != '}' && text_[j] != '{' && text_[j] != '\n' &&
           text_[j] != '\r') {
      ++j;
    }
    if (j >= text_.size() || text_[j] != '}') {
      throw command_line_error(prefix + std::to_string(line) +
                               ": a \"{\" without its \"}\" on the same line");
    }
    // Example: in "a {x+1} b" the "{" is at 2 and j stops at 6, so the expression is "x+1" and end
    // is 7.
    placeholder.expression = text_.substr(i + 1, j - i - 1);
    placeholder.end = j + 1;
    // Only spaces and tabs make a placeholder empty; the control-character check below refuses a
    // tab inside any other expression.
    if (placeholder.expression.find_first_not_of(" \t") == std::string::npos) {
      throw command_line_error(prefix + std::to_string(line) + ": an empty placeholder {}");
    }
    if (placeholder.expression.size() > kMaxExpressionLength) {
      throw command_line_error(prefix + std::to_string(line) + ": a placeholder longer than " +
                               std::to_string(kMaxExpressionLength) + " characters");
    }
    // The limit is checked before the push, so kMaxPlaceholders placeholders are accepted and the
    // next one throws.
    if (placeholders_.size() >= kMaxPlaceholders) {
      throw command_line_error(prefix + std::to_string(line) + ": more than " +
                               std::to_string(kMaxPlaceholders) + " placeholders");
    }
    for (char e : placeholder.expression) {
      if (static_cast<unsigned char>(e) < 32 || e == 127) {
        throw command_line_error(prefix + std::to_string(line) +
                                 ": a placeholder may not hold control characters");
      }
    }
    placeholders_.push_back(placeholder);
    i = j;
  }
  // Every expression must parse and name only the variables: evaluated once
  // with every variable 1 (a value that merely divides by zero is fine here).
  std::vector<double> values(names_.size(), 1.0);
  for (const Placeholder& p : placeholders_) {
    try {
      mu::Parser parser;
      parser.DefineConst("pi", 3.14159265358979323846);
      for (std::size_t v = 0; v < names_.size(); ++v) parser.DefineVar(names_[v], &values[v]);
      parser.SetExpr(p.expression);
      int count = 0;
      // The counting form of Eval reports how many comma-separated results the expression gives.
      parser.Eval(count);
      // This command_line_error is not a parser exception, so the catch below lets it through.
      if (count != 1) {
        throw command_line_error(prefix + std::to_string(p.line) + ": {" +
                                 common::shown_text(p.expression) +
                                 "} gives more than one value (a comma outside a function)");
      }
    } catch (const mu::Parser::exception_type& e) {
      const std::string token = e.GetToken();
      std::string reason = library_reason(e);
      // An unknown token that could be a variable name is reported as a missing --var.
      if (e.GetCode() == mu::ecUNASSIGNABLE_TOKEN && is_variable_name(token)) {
        reason = "no variable " + token + " (give it with --var " + token + "=LO:HI)";
      }
      throw command_line_error(prefix + std::to_string(p.line) + ": {" +
                               common::shown_text(p.expression) +
                               "}: " + common::shown_text(reason));
    }
  }
}

std::optional<std::string> SessionTemplate::fill(const std::vector<double>& values,
                                                 std::string& reason) const {
  // The values are padded with 0 up to the number of names, and any extra values are cut off. The
  // parser reads this copy through pointers, so it is declared before the parser.
  std::vector<double> storage = values;
  storage.resize(names_.size(), 0.0);
  std::string out;
  out.reserve(text_.size() + 16 * placeholders_.size());
  std::size_t at = 0;
  mu::Parser parser;
  try {
    parser.DefineConst("pi", 3.14159265358979323846);
    for (std::size_t v = 0; v < names_.size(); ++v) parser.DefineVar(names_[v], &storage[v]);
  } catch (const mu::Parser::exception_type& e) {
    reason = library_reason(e);
    return std::nullopt;
  }
  for (const Placeholder& p : placeholders_) {
    double value = 0;
    try {
      parser.SetExpr(p.expression);
      value = parser.Eval();
    } catch (const mu::Parser::exception_type& e) {
      // An expression can still fail here for values other than the constructor's all-1 trial; the
      // fill then stops with the line and the library's reason.
      reason = "line " + std::to_string(p.line) + ": {" + p.expression + "}: " + library_reason(e);
      return std::nullopt;
    }
    const std::optional<std::string> number = answer_number(value);
    // A value that raises no parser exception but is not finite as a float, such as a division by
    // zero, is refused here.
    if (!number) {
      reason = "line " + std::to_string(p.line) + ": {" + p.expression +
               "} is not a finite single-precision number";
      return std::nullopt;
    }
    out.append(text_, at, p.begin - at);
    out += *number;
    at = p.end;
  }
  // The text after the last placeholder, or all of it when there is none.
  out.append(text_, at, std::string::npos);
  return out;
}

}  // namespace vorelix::optimize
