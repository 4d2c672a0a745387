// A sweep of 1000 frequencies of a 49-pulse dipole: the whole computation
// (fill, factor, solve and source rows at every frequency), on one worker
// and on every hardware thread; wall-clock time, since the work is spread
// over threads.
#include <benchmark/benchmark.h>

#include <memory>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "support/model_builder.h"
#include "sweep/band.h"
#include "sweep/frequency_sweep.h"
#include "sweep/pattern_request.h"

namespace vorelix {
using namespace analyzer;
using namespace sweep;
namespace {

// A dipole 0.5 m long, radius 1 mm, 50 segments (49 pulses) fed on pulse 25;
// vertical in free space, or horizontal 0.25 m over a perfect ground.
std::unique_ptr<Model> dipole(const Constants& constants, bool ground) {
  const Vec3 end1 = ground ? Vec3{-0.25f, 0, 0.25f} : Vec3{0, 0, -0.25f};
  const Vec3 end2 = ground ? Vec3{0.25f, 0, 0.25f} : Vec3{0, 0, 0.25f};
  auto model = std::make_unique<Model>(test_support::build_model(
      constants, 299.8f, ground ? Real(-1) : Real(1), {{50, end1, end2, 0.001f}}));
  Model& m = *model;
  m.source_count = 1;
  m.sources[1] = {25, 1, 0};
  return model;
}

void sweep_1000(benchmark::State& state, bool ground) {
  const Constants constants = make_constants();
  const auto model = dipole(constants, ground);
  const sweep::Band band = sweep::parse_band("250,349.9,0.1");
  const auto workers = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(sweep::sweep_frequencies(*model, constants, band.mhz, workers));
  }
  state.counters["frequencies"] = static_cast<double>(band.mhz.size());
  state.counters["pulses"] = model->pulse_count;
}

// The same in free space with the far field over the whole sphere in
// 5-degree steps (37 x 73 directions) and its figures at every frequency;
// bench/compare/sweep_run.sh runs the same request through the program
// against nec2c.
void BM_Sweep1000DipolePattern5Degrees(benchmark::State& state) {
  const Constants constants = make_constants();
  const auto model = dipole(constants, false);
  const sweep::Band band = sweep::parse_band("250,349.9,0.1");
  const sweep::PatternRequest pattern = sweep::parse_pattern_request("0,5,37,0,5,73");
  const auto workers = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sweep::sweep_frequencies(*model, constants, band.mhz, workers, nullptr, &pattern));
  }
  state.counters["frequencies"] = static_cast<double>(band.mhz.size());
  state.counters["directions"] =
      static_cast<double>(pattern.zenith.size() * pattern.azimuth.size());
}

// Two ports (a second dipole beside the first) and the admittance matrix
// at every frequency, against the same sweep without it.
void BM_Sweep1000TwoDipolesPorts(benchmark::State& state) {
  const Constants constants = make_constants();
  auto model = std::make_unique<Model>(
      test_support::build_model(constants, 299.8f, 1,
                                {{25, {0, 0, -0.25f}, {0, 0, 0.25f}, 0.001f},
                                 {26, {0.2f, 0, -0.25f}, {0.2f, 0, 0.25f}, 0.001f}}));
  model->source_count = 2;
  model->sources[1] = {12, 1, 0};
  model->sources[2] = {37, 1, 0};
  const sweep::Band band = sweep::parse_band("250,349.9,0.1");
  const bool ports = state.range(0) != 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sweep::sweep_frequencies(*model, constants, band.mhz, 1, nullptr, nullptr, ports));
  }
  state.counters["pulses"] = model->pulse_count;
}

void BM_Sweep1000DipoleFreeSpace(benchmark::State& state) { sweep_1000(state, false); }
void BM_Sweep1000DipoleOverGround(benchmark::State& state) { sweep_1000(state, true); }

// Argument: workers (0 = every hardware thread).
BENCHMARK(BM_Sweep1000DipoleFreeSpace)
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep1000DipolePattern5Degrees)
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Argument: 1 with the admittance matrices, 0 without; one worker.
BENCHMARK(BM_Sweep1000TwoDipolesPorts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep1000DipoleOverGround)
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelix
