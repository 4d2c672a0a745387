/*
 * Computes the far field of one solved frequency over a request's grid and judges it. The calls
 * run in a fixed order: rows from the model's currents, a grid of gains built from those rows,
 * then figures from that grid. The rows are made with azimuth as the outer loop and zenith as the
 * inner loop, so row a * Z + z holds azimuth a and zenith z. That is the layout the grid takes
 * when its two angle lists are copied from the request.
 */
#include "sweep/band_pattern.h"

#include <algorithm>
#include <cmath>

#include "analyzer/dialogues/entry_ranges.h"
#include "analyzer/fields/far_field.h"
#include "common/question.h"

namespace vorelix::sweep {
using namespace analyzer;

namespace {

// The gain is read from the row's text, not from its number, so the figures see the same rounding
// as a reader of the written file. The padding spaces around the field are trimmed because the
// parser is given the bare number.
double read_back(const common::FreeNumber& number) {
  std::string_view view = number.view();
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
  Real value = 0;
  common::parse_number(view, value);
  return static_cast<double>(value);
}

}  // namespace

std::optional<std::vector<PatternRow>> band_pattern_rows(const Model& model,
                                                         const Constants& constants,
                                                         const Solution& solution,
                                                         const PatternRequest& request) {
  // The pattern command's own test of the input power it normalizes to.
  const Real total_power = solution.total_power;
  // The test is written as a negation so that a NaN power is refused too, since every comparison
  // with NaN is false.
  if (!(total_power > 0 && std::isfinite(total_power) && total_power >= kMinTotalPower)) {
    return std::nullopt;
  }
  const PatternScale scale = gain_pattern(total_power);
  const FarFieldSources sources = far_field_sources(model, constants);
  std::vector<PatternRow> rows;
  rows.reserve(request.zenith.size() * request.azimuth.size());
  // Azimuth is the outer loop so that the zenith angle varies fastest, as band_pattern_grid and
  // the figures expect.
  for (const Real phi : request.azimuth) {
    for (const Real theta : request.zenith) {
      rows.push_back(pattern_row(model, constants, solution, sources, scale, theta, phi));
    }
  }
  return rows;
}

figures::PatternGrid band_pattern_grid(const PatternRequest& request,
                                       const std::vector<PatternRow>& rows) {
  figures::PatternGrid grid;
  grid.zenith_deg = request.zenith_deg;
  grid.azimuth_deg = request.azimuth_deg;
  grid.scale = figures::GainScale::dbi;
  grid.gain_db.reserve(rows.size());
  for (const PatternRow& row : rows) grid.gain_db.push_back(read_back(row.db_t_text));
  return grid;
}

std::optional<figures::PatternFigures> band_pattern_figures(const PatternRequest& request,
                                                            const figures::PatternGrid& grid) {
  // An empty grid also gives nothing here, because none_of over no elements is true.
  if (std::none_of(grid.gain_db.begin(), grid.gain_db.end(), [](double g) { return g > -999; })) {
    return std::nullopt;
  }
  figures::FigureOptions options;
  options.front = request.front;
  return figures::pattern_figures(grid, options);
}

}  // namespace vorelix::sweep
