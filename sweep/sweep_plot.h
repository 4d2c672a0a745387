// The sweep's picture, drawn by gnuplot: SWR on the left axis, R and X on
// the right axis against frequency, each resonance marked by a dashed line,
// its frequency and a point on X = 0; with patterns, a second panel below
// of the largest gain and the front-to-back ratio against frequency.
#pragma once

#include <string>

#include "sweep/band.h"
#include "sweep/frequency_sweep.h"

namespace vorelix::sweep {

enum class PlotFormat { png, svg };

// The picture's bytes (PNG or SVG), drawn through the gnuplot layer of
// common/gnuplot.h.  The SWR axis is logarithmic when the largest SWR is
// above 10; a band of one frequency is drawn as points over a frequency axis
// opened around it.  Throws SweepError when no frequency of the band has
// currents (every matrix singular), when the title holds a control
// character, or when gnuplot fails (the message gives the reason).
std::string draw_sweep_picture(const Band& band, const SweepTable& table, double z0,
                               PlotFormat format, const std::string& title);

}  // namespace vorelix::sweep
