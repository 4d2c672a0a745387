// The solve entry run at every frequency of a band: for each frequency the
// model's frequency is set as the frequency dialogue sets it, the model is
// solved (loads included, S-parameter loads evaluated at that frequency) and
// the source rows, or the reason there are none, are kept.  The frequencies are
// spread over worker threads, each with its own copy of the model and its
// own matrix and currents; the results are stored by frequency index, so
// their order does not depend on the threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "figures/pattern_figures.h"
#include "sweep/pattern_request.h"

namespace vorelix::sweep {

// One source at one frequency, as the SOURCE DATA block reports it.
struct SourceSample {
  analyzer::Complex impedance;  // ohms; 0 when zero_current
  analyzer::Complex current;    // amperes, the source pulse's current
  analyzer::Real power = 0;     // watts
  bool zero_current = false;    // the impedance is infinite
};

struct SweepTable {
  int source_count = 0;
  std::vector<analyzer::Real> source_pulse;  // [s - 1]: the pulse as entered
  // [f]: the factorization met a zero pivot (or the currents were not
  // finite); that frequency has no samples.
  std::vector<char> singular;
  // [f]: the number of a load whose impedance is not finite at that
  // frequency, 0 for none; nothing was solved there, no samples.
  std::vector<int> unusable_load;
  // [f * source_count + s - 1]
  std::vector<SourceSample> samples;
  // Whether a pattern was asked for; then [f]: the figures of the far field
  // at that frequency, nothing where there are no currents, where the input
  // power is one the pattern command refuses, or where nothing radiates.
  bool has_patterns = false;
  std::vector<std::optional<figures::PatternFigures>> patterns;
  // Whether the sources' admittance matrix was asked for; then [f]: Y
  // (source_count x source_count, row-major, see port_admittances), empty
  // where there are no currents or a port current is not finite.
  bool has_ports = false;
  std::vector<std::vector<analyzer::Complex>> admittances;
  // [f] with the request's keep_grids: the grid the figures were taken from.
  std::vector<std::optional<figures::PatternGrid>> grids;

  bool has_currents(std::size_t frequency) const {
    return !singular[frequency] && unusable_load[frequency] == 0;
  }
  const SourceSample& sample(std::size_t frequency, int source) const {
    return samples[frequency * static_cast<std::size_t>(source_count) +
                   static_cast<std::size_t>(source - 1)];
  }
};

// Solves `model` (geometry, environment, sources and loads already defined;
// its own frequency is not used) at every frequency of `mhz`, and computes
// the far field over `pattern`'s grid at each when it is given, and the
// admittance matrix of the sources as ports when `ports` is true.  `workers` 0
// takes the machine's hardware threads.  `done`, when given, counts the
// frequencies finished, for a progress display on another thread.
SweepTable sweep_frequencies(const analyzer::Model& model, const analyzer::Constants& constants,
                             const std::vector<analyzer::Real>& mhz, unsigned workers = 0,
                             std::atomic<std::size_t>* done = nullptr,
                             const PatternRequest* pattern = nullptr, bool ports = false);

}  // namespace vorelix::sweep
