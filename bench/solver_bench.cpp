// The solver's costs at the largest model (50 pulses): one kernel integral
// per treatment, the matrix fill with and without copies, in free space and
// over a perfect ground, and the factorization.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/factor_solve.h"
#include "analyzer/solver/kernel_integral.h"
#include "analyzer/solver/matrix_fill.h"
#include "analyzer/solver/solution.h"
#include "support/model_builder.h"

namespace vorelix {
using namespace analyzer;
namespace {

// A wire as the benchmarks describe it: its two ends and its segment count; build gives every wire
// the same 1 mm radius.
struct Segmented {
  Vec3 end1, end2;
  Real segments;
};

// Every wire gets radius 0.001 m, and `environment` is passed on unchanged: the callers give 1 for
// free space and -1 for the perfect ground.
std::unique_ptr<Model> build(const Constants& constants, Real environment,
                             const std::vector<Segmented>& wires) {
  std::vector<test_support::WireDescription> descriptions;
  for (const Segmented& wire : wires) {
    descriptions.push_back({wire.segments, wire.end1, wire.end2, 0.001f});
  }
  // 299.8 MHz: a wavelength of 1 m.
  return std::make_unique<Model>(
      test_support::build_model(constants, 299.8f, environment, descriptions));
}

// A straight wire of 51 segments (50 pulses, all but its first row copied);
// height 0.3 m over the ground, horizontal, when `ground`.
std::unique_ptr<Model> straight_wire(const Constants& constants, bool ground) {
  // The wire runs from -0.51 to 0.51 m along x, so 1.02 m over 51 segments gives the 0.02 m
  // segments that the integral benchmarks assume.
  const Real z = ground ? 0.3f : 0.0f;
  return build(constants, ground ? -1 : 1, {{{-0.51f, 0, z}, {0.51f, 0, z}, 51}});
}

// A polygonal helix of 50 wires (2 segments, then 49 single segments): every
// pulse straddles a bend, so nothing is copied.
std::unique_ptr<Model> bent_structure(const Constants& constants, bool ground) {
  std::vector<Segmented> wires;
  // Point i lies on a circle of radius 0.1 m at 0.6 i radians and 0.01 m higher per step, so the
  // 51 points climb from z 0.3 to 0.8 m and neighbouring wires always meet at an angle.
  auto point = [&](int i) {
    const Real a = 0.6f * static_cast<Real>(i);
    return Vec3{0.1f * std::cos(a), 0.1f * std::sin(a), 0.3f + 0.01f * static_cast<Real>(i)};
  };
  // The first wire has 2 segments, so the 50 wires hold 51 segments, as the straight wire does.
  wires.push_back({point(0), point(1), 2});
  for (int i = 1; i < 50; ++i) wires.push_back({point(i), point(i + 1), 1});
  return build(constants, ground ? -1 : 1, wires);
}

// The model and the constants are built once, outside the timing loop, so each iteration times a
// single integrate_interval call; only the wire's radius differs between the callers.
void integrate(benchmark::State& state, Vec3 s, Vec3 e, IntervalKind kind, Real radius) {
  const Constants constants = make_constants();
  auto model = straight_wire(constants, false);
  model->wires[1].radius = radius;
  for (auto _ : state) {
    benchmark::DoNotOptimize(integrate_interval(*model, constants, s, e, 1, 1, 1, kind, 1, 2));
  }
}

// Segment length 0.02 m; radius 1 mm is above the 0.1 mm small-radius limit.
void BM_IntegrateNearThinClosedForm(benchmark::State& state) {
  // A radius of 0.05 mm, below the limit, over one segment centred on the origin along z.
  integrate(state, {0, 0, -0.01f}, {0, 0, 0.01f}, IntervalKind::segment, 0.00005f);
}
void BM_IntegrateNearThickExactKernel(benchmark::State& state) {
  integrate(state, {0, 0, -0.01f}, {0, 0, 0.01f}, IntervalKind::segment, 0.001f);
}
// These field intervals run parallel to z at 0.02, 0.08 and 0.5 m from the axis, which is 1, 4 and
// 25 segment lengths; each is named for the point count at its distance.
void BM_IntegrateEightPoints(benchmark::State& state) {
  integrate(state, {0.02f, 0, 0.01f}, {0.02f, 0, 0.03f}, IntervalKind::field, 0.001f);
}
void BM_IntegrateFourPoints(benchmark::State& state) {
  integrate(state, {0.08f, 0, 0.01f}, {0.08f, 0, 0.03f}, IntervalKind::field, 0.001f);
}
void BM_IntegrateTwoPoints(benchmark::State& state) {
  integrate(state, {0.5f, 0, 0.01f}, {0.5f, 0, 0.03f}, IntervalKind::field, 0.001f);
}
BENCHMARK(BM_IntegrateNearThinClosedForm);
BENCHMARK(BM_IntegrateNearThickExactKernel);
BENCHMARK(BM_IntegrateEightPoints);
BENCHMARK(BM_IntegrateFourPoints);
BENCHMARK(BM_IntegrateTwoPoints);

// The model and the heap-held matrix are made once, and each iteration refills the whole matrix;
// FillOptions{copies} switches the copied rows on or off.
void fill(benchmark::State& state, bool bent, bool ground, bool copies) {
  const Constants constants = make_constants();
  auto model = bent ? bent_structure(constants, ground) : straight_wire(constants, ground);
  auto matrix = std::make_unique<ImpedanceMatrix>();
  for (auto _ : state) {
    fill_matrix(*model, constants, *matrix, FillOptions{copies});
    // Reading one element keeps the fill from being optimized away.
    benchmark::DoNotOptimize(matrix->matrix_re[1][1]);
  }
  state.counters["pulses"] = model->pulse_count;
}

void BM_FillStraightWire(benchmark::State& s) { fill(s, false, false, true); }
void BM_FillStraightWireNoCopies(benchmark::State& s) { fill(s, false, false, false); }
void BM_FillStraightWireOverGround(benchmark::State& s) { fill(s, false, true, true); }
void BM_FillBentStructure(benchmark::State& s) { fill(s, true, false, true); }
void BM_FillBentStructureOverGround(benchmark::State& s) { fill(s, true, true, true); }
BENCHMARK(BM_FillStraightWire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillStraightWireNoCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillStraightWireOverGround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillBentStructure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillBentStructureOverGround)->Unit(benchmark::kMillisecond);

void factor(benchmark::State& state, bool bent, bool ground) {
  const Constants constants = make_constants();
  auto model = bent ? bent_structure(constants, ground) : straight_wire(constants, ground);
  auto filled = std::make_unique<ImpedanceMatrix>();
  // The matrix is filled once; each iteration copies it into `work` and factors that copy, so
  // every factorization starts from the same unfactored matrix, and the time of the copy is
  // counted too.
  fill_matrix(*model, constants, *filled);
  auto work = std::make_unique<ImpedanceMatrix>();
  std::array<Real, kMaxPulses + 1> pivots{};
  for (auto _ : state) {
    *work = *filled;
    benchmark::DoNotOptimize(factor_matrix(*work, pivots, model->pulse_count));
  }
  state.counters["pulses"] = model->pulse_count;
}

void BM_FactorStraightWire(benchmark::State& s) { factor(s, false, false); }
void BM_FactorBentStructureOverGround(benchmark::State& s) { factor(s, true, true); }
BENCHMARK(BM_FactorStraightWire)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactorBentStructureOverGround)->Unit(benchmark::kMicrosecond);

// The matrix is factored once before the loop; each iteration solves for a unit real excitation on
// pulse 25 alone.
void BM_SolveFactored(benchmark::State& state) {
  const Constants constants = make_constants();
  auto model = straight_wire(constants, false);
  auto matrix = std::make_unique<ImpedanceMatrix>();
  fill_matrix(*model, constants, *matrix);
  std::array<Real, kMaxPulses + 1> pivots{}, re{}, im{};
  factor_matrix(*matrix, pivots, model->pulse_count);
  for (auto _ : state) {
    // Both vectors are cleared every time, so that each solve starts from the same right-hand
    // side.
    re = {};
    im = {};
    re[25] = 1;
    solve_factored(*matrix, pivots, model->pulse_count, re, im);
    benchmark::DoNotOptimize(re[25]);
  }
}
BENCHMARK(BM_SolveFactored)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorelix
