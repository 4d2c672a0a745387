// One near-field point of an antenna of 50 pulses: the cost of every line
// block of menu N.  Nothing is cached between points, so a grid costs the
// number of points times this.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "analyzer/fields/near_field.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/frequency.h"
#include "analyzer/model/model.h"
#include "analyzer/model/segmentation.h"
#include "analyzer/solver/solution.h"

namespace vorelix {
namespace {

// A wire of 51 segments with both ends free (50 pulses) at 1 m wavelength:
// a vertical one in free space, or a horizontal one a quarter wavelength
// over a perfect ground (every pulse then adds its image).
struct Antenna {
  Constants constants = make_constants();
  std::unique_ptr<Model> model = std::make_unique<Model>();
  std::unique_ptr<Solution> solution = std::make_unique<Solution>();

  explicit Antenna(bool ground) {
    Model& m = *model;
    set_frequency(m, constants, 299.7925f);
    m.environment = ground ? -1 : 1;
    m.wire_count = 1;
    m.wires[1].radius = 0.001f;
    const Vec3 end1 = ground ? Vec3{-1.25f, 0, 0.25f} : Vec3{0, 0, -1.25f};
    const Vec3 end2 = ground ? Vec3{1.25f, 0, 0.25f} : Vec3{0, 0, 1.25f};
    const EndCodes codes = connect_wire(m, 1, end1, end2);
    segment_wire(m, 1, end1, end2, 51, codes);
    replace_free_codes(m);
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

}  // namespace
}  // namespace vorelix
