// The solid-angle weights of a grid of directions, for averages over the
// part of the sphere the grid covers.
#pragma once

#include <vector>

#include "figures/pattern_grid.h"

namespace vorelix::figures {

// What part of the sphere the grid's cells cover.
enum class Coverage {
  whole_sphere,      // zenith 0 to 180, azimuth a full turn
  upper_half_space,  // zenith 0 to 90, azimuth a full turn
  part_of_sphere,    // any other area
  one_azimuth,       // a single elevation cut: weights along it only
  one_zenith,        // a single cone: weights along it only
};

struct GridWeights {
  // weight[a * zenith_count + z], in steradians when the coverage is an
  // area; along a single cut, the weights of that cut (sum 1 over the cut's
  // extent is not implied).
  std::vector<double> weight;
  double total = 0;  // the sum of the weights (steradians for an area)
  Coverage coverage = Coverage::part_of_sphere;
};

// Each direction stands for the cell around it: in zenith from half-way to
// its neighbours (the first and last angles to themselves: the trapezoidal
// rule), the cell's area 2 pi (cos low - cos high) per full turn; in azimuth
// likewise, the cells wrapping round when the angles close a full turn
// (0 to 355 by 5 degrees, or 0 to 360 with 0 and 360 as halves of one cell).
// A single zenith or azimuth angle gets the factor 1 in that coordinate.
GridWeights grid_weights(const PatternGrid& grid);

}  // namespace vorelix::figures
