// Keyboard questions: the prompt, "? ", one line of comma-separated items.
// A line that does not fit (text where a number is expected, too few or too
// many items, a number not finite in single precision, a whole number outside
// 16 bits) is answered with "?Redo from start" and the question is asked
// again, prompt included.  Nothing is stored until the whole line fits.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/console.h"

namespace vorelix::common {

// Thrown by every question when the keyboard input ends.  Each program's top
// level catches it and leaves through its normal quit path, so files are
// flushed and closed exactly as after a typed quit.
struct EndOfInput {};

// One item of a question's answer line.
struct AnswerItem {
  enum class Kind { real, integer, text };
  Kind kind;
  void* target;
};
inline AnswerItem real_item(float& v) { return {AnswerItem::Kind::real, &v}; }
// A whole number: the typed number rounded to the nearest integer (half away
// from zero); outside -32768..32767 the line does not fit.
inline AnswerItem integer_item(std::int16_t& v) { return {AnswerItem::Kind::integer, &v}; }
// Text is taken as typed, without the blanks around it.
inline AnswerItem text_item(std::string& v) { return {AnswerItem::Kind::text, &v}; }

// Writes `prompt` and "? ", reads lines until one fits `items`, stores them.
void ask(Console& console, std::string_view prompt, std::initializer_list<AnswerItem> items);

// One-item shortcuts.
std::string ask_text(Console& console, std::string_view prompt);
float ask_real(Console& console, std::string_view prompt);
std::int16_t ask_integer(Console& console, std::string_view prompt);

// Asks `prompt` until the answer is exactly one of the letters of `letters`
// ("DV": D or V; any other answer, lower case too, asks again); returns it.
char ask_one_of(Console& console, std::string_view prompt, std::string_view letters);

// ask_one_of with "YN": true for Y.
bool ask_yes_no(Console& console, std::string_view prompt);

// A file name: asked as text; an empty answer (or one of blanks only) is
// answered with kEmptyFileNameMessage, a name holding a control character
// with kControlCharacterMessage, and the question is asked again.
std::string ask_file_name(Console& console, std::string_view prompt);
inline constexpr std::string_view kControlCharacterMessage =
    "A FILE NAME MAY NOT HOLD CONTROL CHARACTERS";
inline constexpr std::string_view kEmptyFileNameMessage = "A FILE NAME IS NEEDED - TYPE A NAME";

// Reads one line with no prompt and no "? " (for the rare question that
// continues a line already written).  Throws EndOfInput at end of input.
std::string read_answer_line(Console& console);

// A number as the keyboard and the result files accept it: blanks around it,
// an optional sign, digits with an optional point, an optional exponent
// written with E or D in either case.  Fails for anything else and for values
// that are not finite in single precision.
bool parse_number(std::string_view text, float& value);

}  // namespace vorelix::common
