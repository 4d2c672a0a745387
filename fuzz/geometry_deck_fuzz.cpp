// The geometry deck reader of the analyzer: the input is the deck
// VORELIX.INP, then a line "=====", then the answers of the session that
// reads it (report channel, frequency, environment, then what follows the
// wires).  See analyzer_session.h.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/mbf_real.h"
#include "fuzz/analyzer_session.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Known faults, fixed on branch i11a/i11b: a deck whose wires pass the
// pulse limit leaves an out-of-range model, and deck reals that are extreme
// (or have the exponent byte FF) give INF or NAN.  Such decks are skipped
// until that fix is merged (the inputs are in fuzz/findings/).
bool before_known_fault(std::string_view deck) {
  if (deck.size() < 2) return true;
  const auto byte = [&deck](std::size_t i) { return static_cast<std::uint8_t>(deck[i]); };
  const int count = static_cast<std::int16_t>(byte(0) | (byte(1) << 8));
  int segments = 0;
  for (int w = 1; w <= count && w <= 50; ++w) {
    const std::size_t at = 30 * static_cast<std::size_t>(w);
    if (at + 30 > deck.size()) break;
    segments +=
        std::max(0, static_cast<int>(static_cast<std::int16_t>(byte(at) | (byte(at + 1) << 8))));
    for (std::size_t k = 0; k < 7; ++k) {
      const std::size_t r = at + 2 + 4 * k;
      const float v = vorelix::from_mbf({byte(r), byte(r + 1), byte(r + 2), byte(r + 3)});
      if (!std::isfinite(v) || (v != 0 && (std::fabs(v) > 1E6f || std::fabs(v) < 1E-9f)))
        return false;
    }
  }
  return segments <= 50;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts =
      vorelix::fuzz::split_file_and_answers({reinterpret_cast<const char*>(data), size});
  if (!before_known_fault(parts.file)) return 0;
  vorelix::fuzz::run_analyzer_session(true, parts.file, parts.answers);
  return 0;
}
