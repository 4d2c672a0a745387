// Number formatting is on the path of every pattern and near-field line, and
// those run to millions of numbers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/free_format.h"
#include "common/mask.h"

namespace {

// The fixed seed gives the same 4096 values on every run, so results can be compared between runs.
std::vector<float> sample_values() {
  std::vector<float> values;
  std::uint32_t state = 1;
  for (int i = 0; i < 4096; ++i) {
    // A 32-bit linear congruential step; unsigned overflow wraps modulo 2^32.
    state = state * 1664525u + 1013904223u;
    // Magnitudes from 1e-9 to 1e9, both signs: fields, angles, phases.
    const float mantissa = static_cast<float>(state >> 8) / 16777216.0f;
    // state % 19 ranges from 0 to 18, so decade runs from -9 to 9.
    const int decade = static_cast<int>(state % 19) - 9;
    float v = mantissa;
    for (int k = 0; k < decade; ++k) v *= 10.0f;
    for (int k = 0; k > decade; --k) v /= 10.0f;
    values.push_back((state & 1) ? -v : v);
  }
  return values;
}

void BM_FormatReal(benchmark::State& state) {
  const std::vector<float> values = sample_values();
  char out[vorelix::common::kFreeFormatMax];
  std::size_t i = 0;
  for (auto _ : state) {
    // Because the count is a power of two, i & 4095 cycles through all the values and stays in
    // range as i keeps growing.
    benchmark::DoNotOptimize(vorelix::common::format_real(values[i++ & 4095], out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatReal);

void BM_FormatMaskedAngle(benchmark::State& state) {
  std::vector<float> values = sample_values();
  // Subtracts whole multiples of 360 truncated toward zero, so each value lands roughly in (-360,
  // 360) and keeps its sign; for example, -725 becomes -5.
  for (float& v : values) v = v - static_cast<float>(static_cast<int>(v / 360.0f)) * 360.0f;
  char out[128];
  std::size_t i = 0;
  for (auto _ : state) {
    const float v = values[i++ & 4095];
    benchmark::DoNotOptimize(vorelix::common::format_masked("###.##    ", {&v, 1}, out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatMaskedAngle);

void BM_FormatMaskedExponent(benchmark::State& state) {
  const std::vector<float> values = sample_values();
  char out[128];
  std::size_t i = 0;
  for (auto _ : state) {
    const float v = values[i++ & 4095];
    benchmark::DoNotOptimize(vorelix::common::format_masked("       ##.###^^^^", {&v, 1}, out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatMaskedExponent);

// Three fixed values, one for each field of the mask, so every call formats the same line.
void BM_FormatMaskedConnections(benchmark::State& state) {
  const float values[] = {-12.0f, 250.0f, 50.0f};
  char out[256];
  for (auto _ : state) {
    benchmark::DoNotOptimize(vorelix::common::format_masked("###  ###   ##", values, out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatMaskedConnections);

}  // namespace
