/*
 * Solves a model at every frequency of a band on several threads and fills a SweepTable by
 * frequency index. sweep_frequencies sizes every vector of the table before any thread starts, so
 * the workers only assign to slots that already exist and nothing reallocates under them. For each
 * frequency, solve_at sets the frequency and solves. It then records either the unusable load, the
 * singular flag, or the source samples followed by the optional port admittances and the optional
 * pattern figures.
 */
#include "sweep/frequency_sweep.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "analyzer/model/wavelength.h"
#include "analyzer/solver/solution.h"
#include "analyzer/solver/solve.h"
#include "sweep/band_pattern.h"
#include "sweep/port_matrix.h"

namespace vorelix::sweep {
using namespace analyzer;

namespace {

// The solve entry at one frequency, its source rows or its reason for none
// kept at `index`.
void solve_at(Model& model, const Constants& constants, Solution& solution, Real mhz,
              const PatternRequest* pattern, bool ports, SweepTable& table, std::size_t index) {
  set_frequency(model, constants, mhz);
  const SolveOutcome outcome = solve(model, constants, solution);
  // The unusable-load case returns before the singular flag is touched, so such a frequency has
  // only its load number set, and has_currents reports false for it.
  if (outcome.status == SolveStatus::unusable_load) {
    table.unusable_load[index] = outcome.load;
    return;
  }
  if (outcome.status != SolveStatus::solved) {
    table.singular[index] = 1;
    return;
  }
  // The solve's source rows are numbered from 1, while the samples are stored from 0. For example,
  // with 3 sources, frequency 2 and source 1, the sample goes to slot 2 * 3 + 0 = 6.
  for (int s = 1; s <= table.source_count; ++s) {
    const SourceRow& row = outcome.sources.rows[s];
    SourceSample& sample = table.samples[index * static_cast<std::size_t>(table.source_count) +
                                         static_cast<std::size_t>(s - 1)];
    sample.impedance = row.impedance;
    sample.current = row.current;
    sample.power = row.power;
    sample.zero_current = row.zero_current;
  }
  // The factored matrix serves every port's right-hand side.
  if (ports) table.admittances[index] = port_admittances(model, solution);
  if (pattern == nullptr) return;
  // When the input power is refused, both the figures slot and the grid slot keep their empty
  // optional.
  if (const auto rows = band_pattern_rows(model, constants, solution, *pattern)) {
    figures::PatternGrid grid = band_pattern_grid(*pattern, *rows);
    table.patterns[index] = band_pattern_figures(*pattern, grid);
    // The grid is moved only after band_pattern_figures has finished reading it.
    if (pattern->keep_grids) table.grids[index] = std::move(grid);
  }
}

}  // namespace

SweepTable sweep_frequencies(const Model& model, const Constants& constants,
                             const std::vector<Real>& mhz, unsigned workers,
                             std::atomic<std::size_t>* done, const PatternRequest* pattern,
                             bool ports) {
  SweepTable table;
  table.source_count = model.source_count;
  for (int s = 1; s <= model.source_count; ++s)
    table.source_pulse.push_back(model.sources[s].pulse);
  // The flags are char rather than vector<bool>, which keeps each element a separate object, so
  // concurrent writes to neighbouring frequencies do not share a byte.
  table.singular.assign(mhz.size(), 0);
  table.unusable_load.assign(mhz.size(), 0);
  table.samples.resize(mhz.size() * static_cast<std::size_t>(model.source_count));
  table.has_patterns = pattern != nullptr;
  if (pattern != nullptr) table.patterns.resize(mhz.size());
  table.has_ports = ports;
  if (ports) table.admittances.resize(mhz.size());
  if (pattern != nullptr && pattern->keep_grids) table.grids.resize(mhz.size());

  // hardware_concurrency may return 0, so at least one worker is kept.
  if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
  // Clamped to the number of frequencies, at least 1: for example, 8 workers for 3 frequencies
  // become 3.
  workers =
      static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(mhz.size(), 1)));
  // Each next++ is an atomic fetch-and-add, so each frequency index goes to exactly one worker.
  std::atomic<std::size_t> next{0};
  // Each worker takes the next unsolved frequency; the slots it writes are
  // its own, so no two threads touch the same element.
  auto work = [&]() {
    // Each worker copies the model because solve_at changes its frequency, and port_admittances
    // changes its source voltages.
    auto own_model = std::make_unique<Model>(model);
    auto solution = std::make_unique<Solution>();
    for (std::size_t i = next++; i < mhz.size(); i = next++) {
      solve_at(*own_model, constants, *solution, mhz[i], pattern, ports, table, i);
      if (done != nullptr) ++*done;
    }
  };
  std::vector<std::thread> threads;
  // The calling thread is itself one worker, so only workers - 1 threads are started.
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  // All threads are joined before the table is returned, since they write into it by reference.
  for (std::thread& t : threads) t.join();
  return table;
}

}  // namespace vorelix::sweep
