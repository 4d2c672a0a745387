// The picture of one or more plot data files, drawn through the gnuplot
// layer (common/gnuplot.h): the gnuplot script and its data files, built
// from the curves and the options.
#pragma once

#include <string>
#include <vector>

#include "plotdat/plot_data_file.h"
#include "plotdat/plotdat_options.h"

namespace vorelix::plotdat {

// Values at or below this ordinate mean "no field" in formats 1 and 2 (the
// value the analyzer writes for a null): such rows are left out of a curve.
inline constexpr double kNoField = -999;

// The gnuplot script and the contents of its data files.
struct PictureScript {
  std::string script;
  std::vector<std::string> data_files;
};

// Throws common::GnuplotError when a text or file name holds a control
// character.
PictureScript picture_script(const std::vector<PlotData>& files, const PlotdatOptions& options);

// The picture's bytes.  Throws common::GnuplotError.
std::string draw_picture(const std::vector<PlotData>& files, const PlotdatOptions& options);

}  // namespace vorelix::plotdat
