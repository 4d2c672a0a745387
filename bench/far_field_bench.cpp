// The far field of an antenna of 50 pulses in one direction, over free
// space, a perfect ground and a finite ground of two media with a radial
// screen; and a whole 1-degree full-sphere pattern (181 x 361 directions)
// through menu P with the report and the result file on disk.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "analyzer/commands/pattern_command.h"
#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/fields/far_field.h"
#include "analyzer/fields/ground_reflection.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"
#include "support/model_builder.h"

namespace vorelix {
using namespace analyzer;
namespace {

enum Ground { kFreeSpace = 0, kPerfect = 1, kFinite = 2 };

// A wire of 51 segments with both ends free (50 pulses) at 1 m wavelength,
// slanted so that every direction component and both passes do work; a
// quarter wavelength above the ground when there is one.
struct Antenna {
  Constants constants = make_constants();
  std::unique_ptr<Model> model = std::make_unique<Model>();
  std::unique_ptr<Solution> solution = std::make_unique<Solution>();

  explicit Antenna(Ground ground) {
    const Vec3 end1{-1.0f, -0.5f, 0.25f};
    const Vec3 end2{1.0f, 0.5f, 1.25f};
    model = std::make_unique<Model>(
        test_support::build_model(constants, 299.7925f, ground == kFreeSpace ? Real(1) : Real(-1),
                                  {{51, end1, end2, 0.001f}}));
    Model& m = *model;
    if (ground == kFinite) {
      m.media_count = 2;
      m.boundary_type = 2;
      m.media[1] = {13, 0.005f, 1.5f, 0};
      m.media[2] = {5, 0.001f, 1e6f, -0.2f};
      m.radial_count = 16;
      m.radial_radius = 0.001f;
    }
    for (int p = 1; p <= m.pulse_count; ++p) {
      solution->current_re[p] = std::cos(0.1f * static_cast<Real>(p));
      solution->current_im[p] = std::sin(0.1f * static_cast<Real>(p));
    }
    solution->total_power = 1;
  }
};

const char* label(Ground g) {
  return g == kFreeSpace ? "free space" : g == kPerfect ? "perfect ground" : "finite ground";
}

void BM_FarFieldDirection(benchmark::State& state) {
  const Ground ground = static_cast<Ground>(state.range(0));
  const Antenna antenna(ground);
  if (antenna.model->pulse_count != 50) state.SkipWithError("expected 50 pulses");
  Real theta = 37;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        far_field(*antenna.model, antenna.constants, *antenna.solution, theta, 21));
  }
  state.SetLabel(label(ground));
}
BENCHMARK(BM_FarFieldDirection)
    ->Arg(kFreeSpace)
    ->Arg(kPerfect)
    ->Arg(kFinite)
    ->Unit(benchmark::kMicrosecond);

class NoClock final : public Clock {
 public:
  std::string time_of_day() const override { return "00:00:00"; }
  std::string date() const override { return "01-01-2000"; }
};

// Menu P, kind "D", 0..180 x 0..360 in 1-degree steps, report on a disk file
// and the pattern result file written; wall time, since the directions are
// computed on every core.
void BM_FullSpherePattern(benchmark::State& state) {
  const Ground ground = static_cast<Ground>(state.range(0));
  Antenna antenna(ground);
  const auto dir = std::filesystem::temp_directory_path() / "vorelix_far_field_bench";
  std::filesystem::create_directories(dir);
  const std::string report_name = (dir / "REPORT.OUT").string();
  const std::string pattern_name = (dir / "SPHERE.OUT").string();
  NoClock clock;
  for (auto _ : state) {
    std::istringstream in("D\n0,1,181\n0,1,361\nY\n" + pattern_name + "\n");
    std::ostringstream screen;
    Console console(in, screen, ConsoleMode{});
    std::ofstream report_file(report_name, std::ios::binary | std::ios::trunc);
    TextOut report(report_file, "\r\n");
    AnalyzerIo io{console, report, 'D', clock};
    pattern_command(io, *antenna.model, antenna.constants, *antenna.solution);
  }
  state.SetLabel(label(ground));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FullSpherePattern)
    ->Arg(kFreeSpace)
    ->Arg(kFinite)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace vorelix
