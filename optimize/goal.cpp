/*
 * Parses the text after --goal into a Goal and maps figures back to names and units for reports.
 * Reader splits the text into words, numbers and symbols, and parse_goal walks the grammar in a
 * fixed order. The order is a figure word, a direction for gain when "(" follows, a target, "@"
 * and a comma-separated list of frequencies, an optional "weight W", and then the end. Every
 * failure goes through Reader::fail, which throws a command-line error quoting the goal, the token
 * where it failed and what was wanted. figure_name and figure_unit read the same figure table and
 * enum back for the report.
 */
#include "optimize/goal.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/file_names.h"
#include "common/question.h"
#include "optimize/optimize_error.h"

namespace vorelix::optimize {

namespace {

// The analyzer's highest frequency (MHz).
constexpr double kMaxMhz = 1e9;

struct Token {
  enum class Kind { word, number, symbol, end };
  Kind kind = Kind::end;
  std::string text;
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The place is named "at its end" for the end token, otherwise by the token's text.
  [[noreturn]] void fail(const Token& at, const std::string& want) const {
    const std::string where =
        at.kind == Token::Kind::end ? "at its end" : "at \"" + common::shown_text(at.text) + "\"";
    throw command_line_error("--goal \"" + common::shown_text(std::string(text_)) + "\": " + where +
                             ": " + want);
  }

  // Blanks and tabs only separate tokens. "swr<=1.5@28" splits into swr, <=, 1.5, @ and 28.
  // Two-character symbols are tried before numbers, so "+-" is never read as a sign; a sign starts
  // a number only when a digit or a dot follows it.
  Token next() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    Token token;
    if (pos_ >= text_.size()) return token;
    const std::size_t start = pos_;
    const char c = text_[pos_];
    const char after = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
    if (is_letter(c)) {
      while (pos_ < text_.size() &&
             (is_letter(text_[pos_]) || is_digit(text_[pos_]) || text_[pos_] == '_')) {
        ++pos_;
      }
      token.kind = Token::Kind::word;
    } else if ((c == '<' || c == '>') && after == '=') {
      pos_ += 2;
      token.kind = Token::Kind::symbol;
    } else if (c == '+' && after == '-') {
      pos_ += 2;
      token.kind = Token::Kind::symbol;
    } else if (is_digit(c) || c == '.' ||
               ((c == '-' || c == '+') && (is_digit(after) || after == '.'))) {
      ++pos_;
      while (pos_ < text_.size()) {
        const char d = text_[pos_];
        const char prev = text_[pos_ - 1];
        // Accepts digits, dots and an exponent with its own sign, so "1e-3" is one token.
        // Malformed runs such as "1.2.3" also stay one token and are rejected later by number().
        if (is_digit(d) || d == '.' || d == 'e' || d == 'E' ||
            ((d == '-' || d == '+') && (prev == 'e' || prev == 'E'))) {
          ++pos_;
        } else {
          break;
        }
      }
      // A number run into letters ("28MHz") is one bad word.
      while (pos_ < text_.size() && (is_letter(text_[pos_]) || is_digit(text_[pos_]))) ++pos_;
      token.kind = Token::Kind::number;
    } else if (c == '=' || c == '@' || c == ',' || c == '(' || c == ')') {
      ++pos_;
      token.kind = Token::Kind::symbol;
    } else {
      // Anything else is one bad word up to the next blank.
      while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '\t') ++pos_;
      token.kind = Token::Kind::symbol;
    }
    token.text = std::string(text_.substr(start, pos_ - start));
    return token;
  }

  // The token must be a number token that strtod reads to its end, without overflow, and finite:
  // "28MHz" stops at "M" and fails.
  double number(const Token& token, const std::string& want) const {
    if (token.kind != Token::Kind::number) fail(token, want);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(token.text.c_str(), &end);
    if (end != token.text.c_str() + token.text.size() || errno == ERANGE || !std::isfinite(value)) {
      fail(token, want);
    }
    return value;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct FigureWord {
  const char* word;
  Figure figure;
};
constexpr FigureWord kFigures[] = {
    {"r", Figure::r},
    {"x", Figure::x},
    {"z", Figure::z},
    {"swr", Figure::swr},
    {"rl", Figure::rl},
    {"gain", Figure::gain},
    {"maxgain", Figure::maxgain},
    {"fb", Figure::fb},
    {"fr", Figure::fr},
    {"bwe", Figure::bwe},
    {"bwa", Figure::bwa},
};

constexpr const char* kFigureList =
    "want a figure: r, x, z, swr, rl, gain, gain(ZEN,AZ), maxgain, fb, fr, bwe or bwa";

}  // namespace

Goal parse_goal(std::string_view text) {
  Reader reader(text);
  Goal goal;
  goal.text = std::string(text);

  Token token = reader.next();
  if (token.kind != Token::Kind::word) reader.fail(token, kFigureList);
  bool known = false;
  // Figure words are compared in lower case, so "SWR" and "swr" both match.
  for (const FigureWord& f : kFigures) {
    if (lower(token.text) == f.word) {
      goal.figure = f.figure;
      known = true;
    }
  }
  if (!known) reader.fail(token, kFigureList);
  token = reader.next();
  if (goal.figure == Figure::gain && token.text == "(") {
    goal.has_direction = true;
    const std::string want_direction =
        "want the direction as gain(ZEN,AZ): zenith angle 0 to 180 and azimuth, degrees";
    if (token.text != "(") reader.fail(token, want_direction);
    token = reader.next();
    goal.zenith_deg = reader.number(token, want_direction);
    // The zenith must lie from 0 to 180 degrees and the azimuth within ±360.
    if (goal.zenith_deg < 0 || goal.zenith_deg > 180) reader.fail(token, want_direction);
    token = reader.next();
    if (token.text != ",") reader.fail(token, want_direction);
    token = reader.next();
    goal.azimuth_deg = reader.number(token, want_direction);
    if (std::fabs(goal.azimuth_deg) > 360) {
      reader.fail(token, "want an azimuth from -360 to 360 degrees");
    }
    token = reader.next();
    if (token.text != ")") reader.fail(token, want_direction);
    token = reader.next();
  }

  const std::string want_target = "want a target: <= V, >= V, = V [+- T], max or min";
  // Only words are lowered, so "MAX" matches; symbols compare as typed.
  const std::string word = token.kind == Token::Kind::word ? lower(token.text) : token.text;
  if (word == "<=" || word == ">=" || word == "=") {
    goal.target = word == "<=" ? Target::at_most : word == ">=" ? Target::at_least : Target::equal;
    token = reader.next();
    goal.value = reader.number(token, "want the target value after " + word);
    token = reader.next();
    // A tolerance is read only after "=", and it is left at 0 when "+-" is absent.
    if (goal.target == Target::equal && token.text == "+-") {
      token = reader.next();
      goal.tolerance = reader.number(token, "want the tolerance after +-, a number 0 or above");
      if (goal.tolerance < 0) {
        reader.fail(token, "want the tolerance after +-, a number 0 or above");
      }
      token = reader.next();
    }
  } else if (word == "max" || word == "min") {
    goal.target = word == "max" ? Target::maximize : Target::minimize;
    token = reader.next();
  } else {
    reader.fail(token, want_target);
  }

  const std::string want_frequency =
      "want the frequencies: @ MHZ[,MHZ...], each above 0 and at most 1E9 MHz";
  if (token.text != "@") reader.fail(token, "want @ and the frequencies in MHz");
  for (;;) {
    token = reader.next();
    // strtod's reading checks the syntax and the sign; the stored value comes from
    // common::parse_number, and both must be above 0, with the stored value at most kMaxMhz.
    const double typed = reader.number(token, want_frequency);
    analyzer::Real mhz = 0;
    if (!common::parse_number(token.text, mhz) || !(mhz > 0) ||
        static_cast<double>(mhz) > kMaxMhz || typed <= 0) {
      reader.fail(token, want_frequency);
    }
    // Checked before the push, so the 1001st frequency fails.
    if (goal.mhz.size() >= kMaxGoalFrequencies) {
      reader.fail(token, "want at most " + std::to_string(kMaxGoalFrequencies) + " frequencies");
    }
    goal.frequency_text.push_back(token.text);
    goal.mhz.push_back(mhz);
    token = reader.next();
    // A comma continues the list; any other token ends it and is examined for "weight" or the end.
    if (token.text != ",") break;
  }
  // "weight" is matched in any case, and the value must be above 0.
  if (token.kind == Token::Kind::word && lower(token.text) == "weight") {
    token = reader.next();
    goal.weight = reader.number(token, "want the weight, a number above 0");
    if (!(goal.weight > 0)) reader.fail(token, "want the weight, a number above 0");
    token = reader.next();
  }
  // Any token left over fails the goal.
  if (token.kind != Token::Kind::end) {
    reader.fail(token, "want nothing more (or \"weight W\" after the frequencies)");
  }
  return goal;
}

std::string figure_name(const Goal& goal) {
  if (goal.figure == Figure::gain && goal.has_direction) {
    char text[80];
    // %g drops trailing zeros, so zenith 90 and azimuth 0 give "gain(90,0)".
    std::snprintf(text, sizeof text, "gain(%g,%g)", goal.zenith_deg, goal.azimuth_deg);
    return text;
  }
  for (const FigureWord& f : kFigures) {
    if (f.figure == goal.figure) return f.word;
  }
  // Returned only for a figure missing from the table.
  return "?";
}

std::string figure_unit(Figure figure) {
  switch (figure) {
    case Figure::r:
    case Figure::x:
    case Figure::z:
      return "ohms";
    case Figure::swr:
      return "";
    case Figure::rl:
    case Figure::fb:
    case Figure::fr:
      return "dB";
    case Figure::gain:
    case Figure::maxgain:
      return "dBi";
    case Figure::bwe:
    case Figure::bwa:
      return "degrees";
  }
  // Reached only for a value outside the enum's named figures.
  return "";
}

}  // namespace vorelix::optimize
