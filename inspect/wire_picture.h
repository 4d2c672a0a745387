// The 3-D picture of the wires, drawn by gnuplot through the shared layer:
// equal scale on the three axes, wire numbers, pulse centres, sources and
// loads marked and named, the ground plane and the media boundaries over a
// ground, the warned wires in a warning colour, and with currents the wires
// coloured by current magnitude with a colour bar in amperes.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analyzer/model/model.h"
#include "inspect/node_currents.h"

namespace vorelix::inspect {

struct PictureRequest {
  std::string title;
  bool svg = false;
  std::optional<double> azimuth, elevation;  // degrees; default from the extents
  std::set<int> warned_wires;
  // Current magnitudes at the wires' nodes, amperes; empty: no currents.
  NodeCurrents currents;
};

// The viewpoint that faces the antenna's two longest extents: azimuth and
// elevation in degrees.
std::pair<double, double> default_view(const analyzer::Model& model);

// The gnuplot script and its data files (no text of the user in the script:
// the title goes in as a gnuplot string literal).
struct PictureScript {
  std::string script;
  std::vector<std::string> data_files;
};
PictureScript picture_script(const analyzer::Model& model, const PictureRequest& request);

// Draws the picture and returns its bytes.  Throws InspectError (exit 1)
// when gnuplot cannot draw it.
std::string draw_wires(const analyzer::Model& model, const PictureRequest& request);

}  // namespace vorelix::inspect
