// Evaluations of optimize per second: the 49-pulse dipole template (its
// length a variable) filled, read by the analyzer's start-up, solved and
// judged, at one frequency and at three (spread over the cores); wall-clock
// time.  The pattern figures are left out: a goal on them adds the far
// field over the grid at each frequency.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "optimize/evaluation.h"
#include "optimize/goal.h"
#include "optimize/session_template.h"

namespace vorelix {
namespace {

// The example dipole at 299.8 MHz, 50 segments, 49 pulses, fed on pulse 25.
const char* kDipole =
    "D\nDIP300\n299.8\n1\n1\n50\n0,0,{-L/2}\n0,0,{L/2}\n.001\nN\nN\n1\n25,1,0\n0\nQ\n";

void evaluations(benchmark::State& state, const char* goal) {
  const optimize::SessionTemplate session(kDipole, {"L"}, "dipole.template");
  optimize::EvaluationSetup setup;
  setup.template_name = "dipole.template";
  setup.goals.push_back(optimize::parse_goal(goal));
  optimize::Evaluator evaluator(session, setup);
  double length = 0.47;
  for (auto _ : state) {
    // A new length each time, as a search asks for.
    length = length < 0.49 ? length + 1e-4 : 0.47;
    benchmark::DoNotOptimize(evaluator.evaluate({length}));
  }
  state.counters["evaluations_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OptimizeEvaluationOneFrequency(benchmark::State& state) {
  evaluations(state, "x = 0 +- 1 @ 299.8");
}
void BM_OptimizeEvaluationThreeFrequencies(benchmark::State& state) {
  evaluations(state, "swr <= 2 @ 290,299.8,310");
}

BENCHMARK(BM_OptimizeEvaluationOneFrequency)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimizeEvaluationThreeFrequencies)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelix
