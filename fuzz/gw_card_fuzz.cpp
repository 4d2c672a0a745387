// The GW-card reading of deckconv, on one card image.  Properties: no field
// reads as NaN; a card read without fault has finite ends and radius; every
// end and radius within the geometry deck's range is stored in a 4-byte
// real and read back unchanged (values below the smallest normal single
// come back as zero).
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/mbf_real.h"
#include "deckconv/gw_card.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace vorelix;
using namespace vorelix::common;
using namespace vorelix::deckconv;

void check_deck_real(float v, std::string_view card) {
  const float largest = from_mbf({0xFF, 0xFF, 0x7F, 0xFF});
  if (!(std::fabs(v) <= largest)) return;  // the converter refuses it
  const float back = from_mbf(to_mbf(v));
  const bool tiny = std::fabs(v) < FLT_MIN;
  if (back != v && !(tiny && back == 0)) {
    fuzz::property_failed("a deck value does not survive the 4-byte real", card);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view card(reinterpret_cast<const char*>(data), size);
  if (std::isnan(text_to_number(card))) fuzz::property_failed("a field reads as NaN", card);
  if (!is_gw_card(card)) return 0;
  GwCard parsed;
  const GwCardStatus status = parse_gw_card(card, parsed);
  if (parsed.segments_read && std::isnan(parsed.segments)) {
    fuzz::property_failed("the segment count reads as NaN", card);
  }
  if (status != GwCardStatus::ok) return 0;
  for (float end : parsed.ends) {
    if (!std::isfinite(end))
      fuzz::property_failed("a card read without fault has an end not finite", card);
    check_deck_real(end, card);
  }
  if (!std::isfinite(parsed.radius))
    fuzz::property_failed("a card read without fault has a radius not finite", card);
  check_deck_real(parsed.radius, card);
  return 0;
}
