// The far field of one solved frequency over a sweep's grid, and the figures
// that judge it.  The rows are the analyzer's own pattern rows in dBi for the
// solution's input power (the pattern command's kind D), and the figures are
// those of the pattern figures library on the grid a reader of the written
// pattern file would get: every angle and gain read back from its text.
#pragma once

#include <optional>
#include <vector>

#include "analyzer/fields/pattern_rows.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/solution.h"
#include "figures/pattern_figures.h"
#include "sweep/pattern_request.h"

namespace vorelix::sweep {

// The pattern rows of the request's grid, zenith fastest; nothing when the
// input power is one the pattern command refuses (not positive, below
// 1E-30 W, not finite).  `solution` holds the model's currents.
std::optional<std::vector<analyzer::PatternRow>> band_pattern_rows(
    const analyzer::Model& model, const analyzer::Constants& constants,
    const analyzer::Solution& solution, const PatternRequest& request);

// The grid of the total gains of `rows` (as band_pattern_rows gives them).
figures::PatternGrid band_pattern_grid(const PatternRequest& request,
                                       const std::vector<analyzer::PatternRow>& rows);

// The figures of the grid with the request's forward direction; nothing when
// no direction radiates (every gain -999 dB).
std::optional<figures::PatternFigures> band_pattern_figures(const PatternRequest& request,
                                                            const figures::PatternGrid& grid);

}  // namespace vorelix::sweep
