/*
 * Vector arithmetic and wire geometry for the checks and the picture. wire_line reads a wire's
 * ends, radius, segment length, segment count and end flags from the model. wavelength derives the
 * wavelength from the model's wave number. closest_points finds the nearest points of two straight
 * segments, as fractions along each, together with their distance.
 */
#include "inspect/wire_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorelix::inspect {

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double norm(Vec a) { return std::sqrt(dot(a, a)); }

namespace {
Vec to_vec(const analyzer::Point& p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
}
}  // namespace

WireLine wire_line(const Model& model, int w) {
  const analyzer::Wire& wire = model.wires[static_cast<std::size_t>(w)];
  WireLine line;
  line.end1 = to_vec(model.wire_ends[static_cast<std::size_t>(w)]);
  // wire_ends holds every end one first, at index w, then every end two, at wire_count + w.
  line.end2 = to_vec(model.wire_ends[static_cast<std::size_t>(model.wire_count + w)]);
  line.radius = static_cast<double>(wire.radius);
  line.segment_length = static_cast<double>(wire.segment_length);
  const double length = norm(line.end2 - line.end1);
  // The count is the length over the segment length, rounded: 1.0 over 0.1 gives 10; a segment
  // length of zero or below gives 0.
  line.segments =
      line.segment_length > 0 ? static_cast<int>(std::lround(length / line.segment_length)) : 0;
  // ground_end -1 grounds end one and 1 grounds end two; any other value grounds neither.
  line.grounded = {wire.ground_end == -1, wire.ground_end == 1};
  // A junction tag equal to minus the wire's own number marks that end as not joined.
  line.joined = {wire.junction_tag[1] != -w, wire.junction_tag[2] != -w};
  return line;
}

double wavelength(const Model& model) {
  // λ = 2π / k; the absolute value keeps the result positive whatever the sign of the wave number.
  return std::abs(2 * std::numbers::pi / static_cast<double>(model.wave_number));
}

// s and t are fractions along p0→p1 and q0→q1, each kept in [0, 1]; a zero-length segment is
// treated as its start point.
Closest closest_points(Vec p0, Vec p1, Vec q0, Vec q1) {
  const Vec d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  double s = 0, t = 0;
  if (a <= 0 && e <= 0) {
    s = t = 0;
  } else if (a <= 0) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = dot(d1, r);
    if (e <= 0) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = dot(d1, d2), denom = a * e - b * b;
      // Parallel segments make denom 0; s then starts at 0 and t is found from it.
      s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      // When t falls outside its segment, t is clamped to that end and s is projected again onto
      // that end point.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  const Vec gap = (p0 + s * d1) - (q0 + t * d2);
  return {s, t, norm(gap)};
}

}  // namespace vorelix::inspect
