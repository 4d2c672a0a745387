// The sweep's picture, drawn by gnuplot: SWR on the left axis, R and X on
// the right axis against frequency, each resonance marked by a dashed line,
// its frequency and a point on X = 0.
#pragma once

#include <string>

#include "sweep/band.h"
#include "sweep/frequency_sweep.h"

namespace vorelix::sweep {

enum class PlotFormat { png, svg };

// The gnuplot commands that draw the picture into `output` (data inline).
// The SWR axis is logarithmic when the largest SWR is above 10.
std::string plot_script(const Band& band, const SweepTable& table, double z0, PlotFormat format,
                        const std::string& output, const std::string& title);

// Feeds `script` to the gnuplot found on the PATH.  Throws SweepError when
// gnuplot cannot be started or reports a failure.
void run_gnuplot(const std::string& script);

}  // namespace vorelix::sweep
