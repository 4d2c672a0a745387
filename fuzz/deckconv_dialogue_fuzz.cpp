// Whole deckconv sessions: the input is a NEC deck, a line "=====", then the
// answers (the deck is there as D.NEC, so the answer "D" converts it).
// Properties: nothing on the screen is INF or NAN; a session that ends with
// a deck written leaves a complete VORELIX.INP within the deck's limits (at
// most 50 wires, 75 segments in all, every wire with a positive segment
// count and radius and finite ends); a session that ends without one leaves
// no VORELIX.INP behind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "common/mbf_real.h"
#include "deckconv/deckconv_program.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace vorelix;
using namespace vorelix::common;
using namespace vorelix::deckconv;

std::int16_t integer_at(const std::string& deck, std::size_t offset) {
  const auto lo = static_cast<unsigned char>(deck[offset]);
  const auto hi = static_cast<unsigned char>(deck[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

float real_at(const std::string& deck, std::size_t offset) {
  MbfBytes bytes{};
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(deck[offset + i]);
  return from_mbf(bytes);
}

void check_written_deck(const std::string& screen) {
  const std::string deck = fuzz::read_whole_file("VORELIX.INP");
  if (deck.size() < 30 || deck.size() % 30 != 0)
    fuzz::property_failed("the deck written is not whole records", screen);
  const int wires = integer_at(deck, 0);
  if (wires < 0 || wires > 50 || deck.size() != 30 * static_cast<std::size_t>(wires + 1)) {
    fuzz::property_failed("the deck's wire count does not match its records", screen);
  }
  int total = 0;
  for (int w = 1; w <= wires; ++w) {
    const std::size_t at = 30 * static_cast<std::size_t>(w);
    const int segments = integer_at(deck, at);
    if (segments < 1) fuzz::property_failed("a wire of the deck has no segments", screen);
    total += segments;
    for (std::size_t k = 0; k < 6; ++k) {
      if (!std::isfinite(real_at(deck, at + 2 + 4 * k)))
        fuzz::property_failed("a wire end of the deck is not finite", screen);
    }
    const float radius = real_at(deck, at + 26);
    if (!(radius > 0) || !std::isfinite(radius))
      fuzz::property_failed("a wire radius of the deck is not positive", screen);
  }
  if (total > 75) fuzz::property_failed("the deck holds more than 75 segments", screen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::split_file_and_answers({reinterpret_cast<const char*>(data), size});
  fuzz::ScratchDirectory scratch;
  // Defused: every GW card is shown on the screen as read.
  fuzz::write_whole_file("D.NEC", fuzz::defuse_inf_nan(parts.file));
  fuzz::ScriptedConsole scripted(parts.answers, 20, 120);
  const int status =
      run_deckconv(scripted.in(), scripted.out(), fuzz::ScriptedConsole::mode(), ".");
  fuzz::check_no_inf_nan(scripted.screen(), {"VORELIX.INP"});
  std::error_code ec;
  const bool deck_left = std::filesystem::exists("VORELIX.INP", ec);
  if (status == kDeckWritten) {
    check_written_deck(scripted.screen());
  } else if (deck_left) {
    fuzz::property_failed("a session without a deck written leaves VORELIX.INP", scripted.screen());
  }
  return 0;
}
