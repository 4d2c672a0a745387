#include "common/text_out.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>

#include "common/fatal_error.h"
#include "common/free_format.h"
#include "common/mask.h"

namespace vorelix::common {

TextOut::TextOut(std::ostream& stream, std::string_view line_end)
    : stream_(stream), line_end_(line_end) {}

TextOut::TextOut(std::ostream& stream, std::string_view line_end, std::string file_name)
    : stream_(stream), line_end_(line_end), file_name_(std::move(file_name)) {}

void TextOut::check() {
  if (!file_name_.empty() && !stream_) throw file_error("write", file_name_);
}

// errno is cleared first so that the reason of a failure is that of the
// system call this write made (the buffer reaching the file).
void TextOut::write(std::string_view s) {
  if (!file_name_.empty()) errno = 0;
  stream_.write(s.data(), static_cast<std::streamsize>(s.size()));
  check();
}

void TextOut::raw(std::string_view s) {
  write(s);
  column_ += static_cast<int>(s.size());
}

TextOut& TextOut::text(std::string_view s) {
  raw(s);
  return *this;
}

TextOut& TextOut::number(float value) {
  char buf[kFreeFormatMax];
  raw(std::string_view(buf, format_real(value, buf)));
  return *this;
}

TextOut& TextOut::number(const FreeNumber& n) {
  raw(n.view());
  return *this;
}

TextOut& TextOut::integer(std::int32_t value) {
  char buf[kFreeFormatMax];
  raw(std::string_view(buf, format_integer(value, buf)));
  return *this;
}

TextOut& TextOut::masked(std::string_view mask, std::span<const float> values) {
  // A mask may be used again from its start for every value, so the text is
  // at most one mask and one overflowing field per value.  The masks of the
  // reports are short and fit the buffer; only an unusually long mask needs
  // the heap.
  const std::size_t needed = values.size() * (mask.size() + kMaskFieldMax) + mask.size();
  char buf[512];
  if (needed <= sizeof buf) {
    raw(std::string_view(buf, format_masked(mask, values, buf)));
  } else {
    std::string big(needed, ' ');
    raw(std::string_view(big.data(), format_masked(mask, values, big.data())));
  }
  return *this;
}

TextOut& TextOut::masked(std::string_view mask, float value) {
  return masked(mask, std::span<const float>(&value, 1));
}

void TextOut::blanks_to(int column) {
  // One write per run of blanks, not one per column.
  static constexpr std::string_view kBlanks = "                                                  ";
  while (column_ < column) {
    const auto n =
        std::min<std::size_t>(kBlanks.size(), static_cast<std::size_t>(column - column_));
    raw(kBlanks.substr(0, n));
  }
}

TextOut& TextOut::zone() {
  blanks_to(((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1);
  return *this;
}

TextOut& TextOut::tab(int column) {
  if (column_ > column) end_line();
  blanks_to(column);
  return *this;
}

TextOut& TextOut::end_line() {
  write(line_end_);
  column_ = 1;
  return *this;
}

TextOut& TextOut::carriage_return() {
  write("\r");
  column_ = 1;
  return *this;
}

void TextOut::flush() {
  if (!file_name_.empty()) errno = 0;
  stream_.flush();
  check();
}

bool TextOut::good() const { return static_cast<bool>(stream_); }

}  // namespace vorelix::common
