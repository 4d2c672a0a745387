// The pictures of a pattern file, drawn by gnuplot through the shared layer
// (common/gnuplot.h): the 3-D pattern of the total gain, and the elevation
// and azimuth polar cuts through the maximum.  Each returns the picture's
// bytes; writing them under the user's name is the output-file layer's job.
#pragma once

#include <string>

#include "patview/figure_text.h"

namespace vorelix::patview {

enum class PictureFormat { png, svg };

// PNG or SVG by the name's extension (the options accept no other).
PictureFormat format_of(const std::string& name);

// The total gain as a surface whose distance from the centre is the gain
// above the floor (`floor_db` below the maximum; gains below it sit at the
// centre), coloured by gain with a colour bar, the axes x, y and z marked,
// the maximum in the title.  A grid of one cut is drawn as a curve.
// Throws common::GnuplotError.
std::string draw_pattern_3d(const FileFigures& figures, double floor_db, PictureFormat format);

// The elevation cut (the great circle through the z axis at the maximum's
// azimuth, zenith 0 at the top) and the azimuth cut (the cone of the
// maximum's zenith angle, azimuth 0 to the right, counter-clockwise) side by
// side, radius in dB above the floor, with the -3 dB points, the maximum and
// the front-to-back ratio written on them.  Throws common::GnuplotError.
std::string draw_pattern_cuts(const FileFigures& figures, double floor_db, PictureFormat format);

}  // namespace vorelix::patview
