// One near-field point of an antenna of 50 pulses: the cost of every line
// block of menu N.  The command finds the pulse pieces once (the "sources")
// and then costs the number of points times the per-point figure, divided
// over the cores (the grid cases).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "analyzer/fields/near_field.h"
#include "analyzer/fields/near_field_rows.h"
#include "analyzer/fields/row_blocks.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"
#include "support/model_builder.h"

namespace vorelix {
using namespace analyzer;
namespace {

// A wire of 51 segments with both ends free (50 pulses) at 1 m wavelength:
// a vertical one in free space, or a horizontal one a quarter wavelength
// over a perfect ground (every pulse then adds its image).
struct Antenna {
  Constants constants = make_constants();
  std::unique_ptr<Model> model = std::make_unique<Model>();
  std::unique_ptr<Solution> solution = std::make_unique<Solution>();

  explicit Antenna(bool ground) {
    const Vec3 end1 = ground ? Vec3{-1.25f, 0, 0.25f} : Vec3{0, 0, -1.25f};
    const Vec3 end2 = ground ? Vec3{1.25f, 0, 0.25f} : Vec3{0, 0, 1.25f};
    model = std::make_unique<Model>(test_support::build_model(
        constants, 299.7925f, ground ? Real(-1) : Real(1), {{51, end1, end2, 0.001f}}));
    Model& m = *model;
    for (int p = 1; p <= m.pulse_count; ++p) {
      solution->current_re[p] = std::cos(0.1f * static_cast<Real>(p));
      solution->current_im[p] = std::sin(0.1f * static_cast<Real>(p));
    }
  }
};

void BM_NearElectricPoint(benchmark::State& state) {
  const Antenna antenna(state.range(0) != 0);
  if (antenna.model->pulse_count != 50) state.SkipWithError("expected 50 pulses");
  const Vec3 point{0.3f, 0.2f, 0.1f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        near_electric_field(*antenna.model, antenna.constants, *antenna.solution, point));
  }
  state.SetLabel(state.range(0) != 0 ? "ground" : "free space");
}
BENCHMARK(BM_NearElectricPoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_NearMagneticPoint(benchmark::State& state) {
  const Antenna antenna(state.range(0) != 0);
  if (antenna.model->pulse_count != 50) state.SkipWithError("expected 50 pulses");
  const Vec3 point{0.3f, 0.2f, 0.1f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        near_magnetic_field(*antenna.model, antenna.constants, *antenna.solution, point));
  }
  state.SetLabel(state.range(0) != 0 ? "ground" : "free space");
}
BENCHMARK(BM_NearMagneticPoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What menu N does per point: the sources found once before the grid.
void BM_NearPointSharedSources(benchmark::State& state) {
  const Antenna antenna(state.range(1) != 0);
  const NearFieldSources sources = near_field_sources(*antenna.model);
  const Vec3 point{0.3f, 0.2f, 0.1f};
  const bool electric = state.range(0) != 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(electric ? near_electric_field(*antenna.model, antenna.constants,
                                                            *antenna.solution, sources, point)
                                      : near_magnetic_field(*antenna.model, antenna.constants,
                                                            *antenna.solution, sources, point));
  }
  state.SetLabel(std::string(electric ? "E" : "H") +
                 (state.range(1) != 0 ? ", ground" : ", free space"));
}
BENCHMARK(BM_NearPointSharedSources)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

// A 32 x 32 grid of rows (free space), on 1 and on 2 threads: wall time.
void BM_NearGridRows(benchmark::State& state) {
  const Antenna antenna(false);
  const NearFieldSources sources = near_field_sources(*antenna.model);
  const int threads = static_cast<int>(state.range(1));
  const FieldKind kind = state.range(0) != 0 ? FieldKind::electric : FieldKind::magnetic;
  for (auto _ : state) {
    Real sum = 0;
    compute_and_write_rows<NearFieldRow>(
        32 * 32, threads,
        [&](std::int64_t i) {
          const Vec3 point{0.1f + 0.01f * static_cast<Real>(i % 32),
                           0.1f + 0.01f * static_cast<Real>(i / 32), 0.3f};
          return near_field_row(*antenna.model, antenna.constants, *antenna.solution, sources, kind,
                                1.0f, point);
        },
        [&](const NearFieldRow& row) { sum = sum + row.peak; });
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(std::string(kind == FieldKind::electric ? "E" : "H") + ", " +
                 std::to_string(threads) + " thread(s), 1024 points");
}
BENCHMARK(BM_NearGridRows)
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({0, 1})
    ->Args({0, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelix
