/*
 * Reads keyboard answers: ask prints the prompt and reads lines until fits accepts one, and the
 * other questions are loops over ask. fits parses every numeric field into a scratch list first
 * and writes through the items' typed pointers only when all of them parse, so a rejected line
 * changes nothing. parse_number rebuilds an accepted number in the form strtof reads.
 */
#include "common/question.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/file_names.h"

namespace vorelix::common {

namespace {

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool round_to_int16(float value, std::int16_t& out) {
  // Rounding happens in double, so 2.5 becomes 3 and -2.5 becomes -3; 32767.4 still fits, but
  // 32767.5 rounds to 32768 and fails.
  const double r = std::round(static_cast<double>(value));  // half away from zero
  if (r < -32768.0 || r > 32767.0) return false;
  out = static_cast<std::int16_t>(r);
  return true;
}

// Splits at commas and checks every item; stores only when all fit.
bool fits(std::string_view line, std::initializer_list<AnswerItem> items) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      break;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  // A line with no comma is one field, so an empty line fits a single text item as an empty
  // string; a line with two commas needs exactly three items.
  if (fields.size() != items.size()) return false;

  struct Parsed {
    float real = 0;
    std::int16_t integer = 0;
  };
  std::vector<Parsed> parsed(items.size());
  std::size_t i = 0;
  for (const AnswerItem& item : items) {
    if (item.kind == AnswerItem::Kind::real) {
      if (!parse_number(fields[i], parsed[i].real)) return false;
    } else if (item.kind == AnswerItem::Kind::integer) {
      float v = 0;
      if (!parse_number(fields[i], v) || !round_to_int16(v, parsed[i].integer)) return false;
    }
    ++i;
  }
  i = 0;
  for (const AnswerItem& item : items) {
    switch (item.kind) {
      case AnswerItem::Kind::real:
        *static_cast<float*>(item.target) = parsed[i].real;
        break;
      case AnswerItem::Kind::integer:
        *static_cast<std::int16_t*>(item.target) = parsed[i].integer;
        break;
      case AnswerItem::Kind::text:
        *static_cast<std::string*>(item.target) = std::string(trim_blanks(fields[i]));
        break;
    }
    ++i;
  }
  return true;
}

}  // namespace

bool parse_number(std::string_view text, float& value) {
  text = trim_blanks(text);
  // The copy takes at most one byte per character read, so 200 characters and the terminator fit
  // in buf.
  if (text.empty() || text.size() > 200) return false;
  char buf[208];
  std::size_t n = 0;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') buf[n++] = text[i++];
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    buf[n++] = text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    buf[n++] = text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      buf[n++] = text[i++];
      ++digits;
    }
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" are accepted, while a
  // lone point or sign is not.
  if (digits == 0) return false;
  // strtof reads no D exponent, so the letter is written as E: "1.5D3" is parsed as "1.5E3", 1500.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    buf[n++] = 'E';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) buf[n++] = text[i++];
    std::size_t exp_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      buf[n++] = text[i++];
      ++exp_digits;
    }
    if (exp_digits == 0) return false;
  }
  // Any character left over, such as a blank inside the number or a second point, rejects the
  // whole text.
  if (i != text.size()) return false;
  buf[n] = '\0';
  const float v = std::strtof(buf, nullptr);
  // Overflow past single precision gives infinity and is refused, so "1E39" does not fit; an
  // underflow to zero is kept.
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string read_answer_line(Console& console) {
  std::string line;
  if (!console.read_line(line)) throw EndOfInput{};
  return line;
}

void ask(Console& console, std::string_view prompt, std::initializer_list<AnswerItem> items) {
  for (;;) {
    console.out().text(prompt).text("? ");
    // At end of input this throws EndOfInput, which leaves the loop with nothing stored.
    const std::string line = read_answer_line(console);
    if (fits(line, items)) return;
    console.out().text("?Redo from start").end_line();
  }
}

std::string ask_text(Console& console, std::string_view prompt) {
  std::string s;
  ask(console, prompt, {text_item(s)});
  return s;
}

float ask_real(Console& console, std::string_view prompt) {
  float v = 0;
  ask(console, prompt, {real_item(v)});
  return v;
}

std::int16_t ask_integer(Console& console, std::string_view prompt) {
  std::int16_t v = 0;
  ask(console, prompt, {integer_item(v)});
  return v;
}

char ask_one_of(Console& console, std::string_view prompt, std::string_view letters) {
  for (;;) {
    const std::string answer = ask_text(console, prompt);
    // Case matters: for "YN", "y" asks again, and so does a longer answer such as "YES".
    if (answer.size() == 1 && letters.find(answer[0]) != std::string_view::npos) return answer[0];
  }
}

bool ask_yes_no(Console& console, std::string_view prompt) {
  return ask_one_of(console, prompt, "YN") == 'Y';
}

std::string ask_file_name(Console& console, std::string_view prompt) {
  for (;;) {
    // The text item trims the blanks around the answer, so the name returned never starts or ends
    // with one.
    std::string name = ask_text(console, prompt);
    if (trim_blanks(name).empty()) {
      // An empty name would make a hidden file such as ".OUT".
      console.out().text(kEmptyFileNameMessage).end_line();
      continue;
    }
    if (!has_control_character(name)) return name;
    console.out().text(kControlCharacterMessage).end_line();
  }
}

}  // namespace vorelix::common
