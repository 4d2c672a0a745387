/*
 * Splits a stream into fields ended by a comma or a newline, skipping blanks and empty lines
 * before each field and counting lines so the line where each field starts is known.
 */
#include "postproc/field_reader.h"

#include <istream>

namespace vorelix {

namespace {

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

constexpr std::size_t kFieldMax = 256;

}  // namespace

bool FieldReader::next(std::string& field) {
  field.clear();
  int c = in_.get();
  while (c != std::char_traits<char>::eof() && (is_blank(c) || c == '\n')) {
    if (c == '\n') ++line_;
    c = in_.get();
  }
  if (c == std::char_traits<char>::eof()) return false;
  // Recorded only after leading newlines are skipped, so the line is that of the field's first
  // character.
  field_line_ = line_;
  while (c != std::char_traits<char>::eof() && c != ',' && c != '\n') {
    // Characters past kFieldMax are still read but dropped, so an overlong field is cut without
    // shifting where the next field begins.
    if (field.size() < kFieldMax) field += static_cast<char>(c);
    c = in_.get();
  }
  if (c == '\n') ++line_;
  while (!field.empty() && is_blank(static_cast<unsigned char>(field.back()))) field.pop_back();
  return true;
}

}  // namespace vorelix
