#include "common/text_out.h"

#include <ostream>
#include <string>

#include "common/free_format.h"
#include "common/mask.h"

namespace vorelix {

TextOut::TextOut(std::ostream& stream, std::string_view line_end)
    : stream_(stream), line_end_(line_end) {}

void TextOut::raw(std::string_view s) {
  stream_.write(s.data(), static_cast<std::streamsize>(s.size()));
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

TextOut& TextOut::zone() {
  const int next = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  while (column_ < next) raw(" ");
  return *this;
}

TextOut& TextOut::tab(int column) {
  if (column_ > column) end_line();
  while (column_ < column) raw(" ");
  return *this;
}

TextOut& TextOut::end_line() {
  stream_.write(line_end_.data(), static_cast<std::streamsize>(line_end_.size()));
  column_ = 1;
  return *this;
}

TextOut& TextOut::carriage_return() {
  stream_.put('\r');
  column_ = 1;
  return *this;
}

void TextOut::flush() { stream_.flush(); }

bool TextOut::good() const { return static_cast<bool>(stream_); }

}  // namespace vorelix
