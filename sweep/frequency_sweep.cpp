#include "sweep/frequency_sweep.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "analyzer/model/wavelength.h"
#include "analyzer/solver/factor_solve.h"
#include "analyzer/solver/matrix_fill.h"
#include "analyzer/solver/solution.h"
#include "analyzer/solver/source_report.h"

namespace vorelix::sweep {
using namespace analyzer;

namespace {

// The work of the solver entry with a stale matrix, without its screen
// and report output: fill with loads, factor, solve, source rows.
void solve_at(Model& model, const Constants& constants, Solution& solution, Real mhz,
              SweepTable& table, std::size_t index) {
  set_frequency(model, constants, mhz);
  fill_matrix(model, constants, solution.matrix);
  add_loads(model, constants, solution.matrix);
  const FactorResult factor = factor_matrix(solution.matrix, solution.pivot_row, model.pulse_count);
  if (factor.singular) {
    table.singular[index] = 1;
    return;
  }
  source_vector(model, solution.current_re, solution.current_im);
  solve_factored(solution.matrix, solution.pivot_row, model.pulse_count, solution.current_re,
                 solution.current_im);
  const SourceReport report = make_source_report(model, solution);
  for (int s = 1; s <= table.source_count; ++s) {
    const SourceRow& row = report.rows[s];
    SourceSample& sample = table.samples[index * static_cast<std::size_t>(table.source_count) +
                                         static_cast<std::size_t>(s - 1)];
    sample.impedance = row.impedance;
    sample.current = row.current;
    sample.power = row.power;
    sample.zero_current = row.zero_current;
  }
}

}  // namespace

SweepTable sweep_frequencies(const Model& model, const Constants& constants,
                             const std::vector<Real>& mhz, unsigned workers,
                             std::atomic<std::size_t>* done) {
  SweepTable table;
  table.source_count = model.source_count;
  for (int s = 1; s <= model.source_count; ++s)
    table.source_pulse.push_back(model.sources[s].pulse);
  table.singular.assign(mhz.size(), 0);
  table.samples.resize(mhz.size() * static_cast<std::size_t>(model.source_count));

  if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
  workers =
      static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(mhz.size(), 1)));
  std::atomic<std::size_t> next{0};
  // Each worker takes the next unsolved frequency; the slots it writes are
  // its own, so no two threads touch the same element.
  auto work = [&]() {
    auto own_model = std::make_unique<Model>(model);
    auto solution = std::make_unique<Solution>();
    for (std::size_t i = next++; i < mhz.size(); i = next++) {
      solve_at(*own_model, constants, *solution, mhz[i], table, i);
      if (done != nullptr) ++*done;
    }
  };
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  return table;
}

}  // namespace vorelix::sweep
