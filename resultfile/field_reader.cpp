#include "resultfile/field_reader.h"

#include <istream>

namespace vorelix::resultfile {

namespace {

bool is_blank(int c) { return c == ' ' || c == '\t'; }

constexpr std::size_t kFieldMax = 256;

}  // namespace

// The next character, or end of file once the bound is reached.
int FieldReader::get() {
  if (taken_ >= max_bytes_) {
    too_long_ = true;
    return std::char_traits<char>::eof();
  }
  ++taken_;
  return in_.get();
}

// A line ends at a carriage return, a line feed, or the two together.
bool FieldReader::at_line_end(int c) {
  if (c == '\r') {
    if (in_.peek() == '\n') get();
    return true;
  }
  return c == '\n';
}

bool FieldReader::next(std::string& field) {
  field.clear();
  int c = get();
  for (;;) {
    if (c == std::char_traits<char>::eof()) return false;
    if (at_line_end(c)) {
      ++line_;
    } else if (!is_blank(c)) {
      break;
    }
    c = get();
  }
  field_line_ = line_;
  while (c != std::char_traits<char>::eof() && c != ',') {
    if (at_line_end(c)) {
      ++line_;
      break;
    }
    if (field.size() < kFieldMax) field += static_cast<char>(c);
    c = get();
  }
  // A field cut by the bound is not a field.
  if (too_long_) return false;
  ended_input_ = c == std::char_traits<char>::eof();
  while (!field.empty() && is_blank(static_cast<unsigned char>(field.back()))) field.pop_back();
  return true;
}

}  // namespace vorelix::resultfile
