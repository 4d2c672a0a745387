// The sweep's picture as bytes (a PNG or SVG file's contents), for the
// output-file layer to write under the name the user gave: gnuplot never
// writes to that name itself.
#pragma once

#include <string>

#include "sweep/band.h"
#include "sweep/frequency_sweep.h"
#include "sweep/sweep_plot.h"

namespace vorelix::sweep {

// Draws the picture of sweep_plot.h and returns its bytes.  Throws SweepError
// when gnuplot fails or draws nothing.
std::string draw_sweep_picture(const Band& band, const SweepTable& table, double z0,
                               PlotFormat format, const std::string& title);

}  // namespace vorelix::sweep
