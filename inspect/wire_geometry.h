// The wires of a model as straight lines in double precision, for the
// geometric checks and the picture.
#pragma once

#include <array>

#include "analyzer/model/model.h"

namespace vorelix::inspect {
using analyzer::Model;

struct Vec {
  double x = 0, y = 0, z = 0;
};

Vec operator+(Vec a, Vec b);
Vec operator-(Vec a, Vec b);
Vec operator*(double s, Vec a);
double dot(Vec a, Vec b);
Vec cross(Vec a, Vec b);
double norm(Vec a);

struct WireLine {
  Vec end1, end2;
  double radius = 0;
  double segment_length = 0;
  int segments = 0;                // the segment count, rounded from length / segment length
  std::array<bool, 2> grounded{};  // [0] end one, [1] end two on the ground plane
  std::array<bool, 2> joined{};    // the end joins another wire
};

// Wire w (1 to wire_count) of the model.
WireLine wire_line(const Model& model, int w);

// The wavelength in metres from the model's wave number.
double wavelength(const Model& model);

// The closest points of two segments p0-p1 and q0-q1: the parameters s and t
// along them (0 to 1) and the distance.
struct Closest {
  double s = 0, t = 0, distance = 0;
};
Closest closest_points(Vec p0, Vec p1, Vec q0, Vec q1);

}  // namespace vorelix::inspect
