/*
 * Carries out the geometry cards on a list of wires: scale, move and the copy functions change the
 * list in place, while arc and helix return new one-segment wires. A tag of 0 never takes an
 * increment, and every copy keeps the segments and radius of its source. sin_cos gives exact
 * values at multiples of 90 degrees, so quarter-turn rotations leave coordinates on the axes.
 * reflect judges every segment against a plane before any mirror image for that plane is appended.
 */
#include "deckconv/wire_geometry.h"

#include <cmath>

namespace vorelix::deckconv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

// Tag 3 with increment 10 becomes 13; tag 0 stays 0.
int increased(int tag, int increment) { return tag == 0 ? 0 : tag + increment; }

// Tolerances of the peer's check of a segment against a plane of symmetry:
// both ends on the plane, or the ends on opposite sides of it.
bool lies_in_or_crosses(double e1, double e2) {
  // Ends at 0.5e-5 and 0.4e-5 lie in the plane (sum 0.9e-5), ends at 0.01 and -0.01 cross it
  // (product -1e-4), while ends at 0 and 1 only touch it and pass.
  return std::fabs(e1) + std::fabs(e2) <= 1e-5 || e1 * e2 < -1e-6;
}

// The sine and cosine of an angle in degrees; quarter turns give exact 0
// and 1, so that a wire turned by 90 degrees stays on its axis.
void sin_cos(double degrees, double& s, double& c) {
  const double quarters = degrees / 90;
  if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e9) {
    // The % of a negative count stays negative, so q + 4 and q + 5 bring it into 0 to 3: -90 gives
    // q = -1, s = sines[3] = -1 and c = sines[0] = 0. The 1e9 bound keeps the cast to long in
    // range.
    const long q = static_cast<long>(quarters) % 4;
    const double sines[4] = {0, 1, 0, -1};
    s = sines[(q + 4) % 4];
    c = sines[(q + 5) % 4];
    return;
  }
  s = std::sin(degrees * kDegree);
  c = std::cos(degrees * kDegree);
}

}  // namespace

void scale(Wires& wires, double factor) {
  for (Wire& w : wires) {
    for (double& e : w.ends) e *= factor;
    w.radius *= factor;
  }
}

// When from_tag names no wire, the reason is returned before any wire is changed.
std::optional<std::string> move(Wires& wires, const Move& m) {
  std::size_t first = 0;
  if (m.from_tag != 0) {
    first = wires.size();
    for (std::size_t i = 0; i < wires.size(); ++i) {
      if (wires[i].tag == m.from_tag) {
        first = i;
        break;
      }
    }
    if (first == wires.size()) return "no wire has tag " + std::to_string(m.from_tag);
  }
  double sx, cx, sy, cy, sz, cz;
  sin_cos(m.rotate_x_deg, sx, cx);
  sin_cos(m.rotate_y_deg, sy, cy);
  sin_cos(m.rotate_z_deg, sz, cz);
  // Rotation about x, then y, then z.
  const double r[3][3] = {{cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx},
                          {sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx},
                          {-sy, cy * sx, cy * cx}};
  const double shift[3] = {m.shift_x, m.shift_y, m.shift_z};
  auto transformed = [&](const Wire& w) {
    Wire t = w;
    for (int end = 0; end < 2; ++end) {
      const double* p = &w.ends[static_cast<std::size_t>(3 * end)];
      for (int k = 0; k < 3; ++k) {
        t.ends[static_cast<std::size_t>(3 * end + k)] =
            p[0] * r[k][0] + p[1] * r[k][1] + p[2] * r[k][2] + shift[k];
      }
    }
    t.tag = increased(w.tag, m.tag_increment);
    return t;
  };
  if (m.copies == 0) {
    for (std::size_t i = first; i < wires.size(); ++i) wires[i] = transformed(wires[i]);
    return std::nullopt;
  }
  if (first == wires.size()) return std::nullopt;  // nothing to copy
  // Each round copies the batch [first, end) made by the round before, with end taken before
  // appending: with two wires and copies 2, wires 2 and 3 come from 0 and 1, then 4 and 5 from 2
  // and 3.
  for (int copy = 0; copy < m.copies; ++copy) {
    const std::size_t end = wires.size();
    for (std::size_t i = first; i < end; ++i) wires.push_back(transformed(wires[i]));
    first = end;
  }
  return std::nullopt;
}

void rotate_copies(Wires& wires, int tag_increment, int occurrences) {
  double s, c;
  sin_cos(360.0 / occurrences, s, c);
  const std::size_t cell = wires.size();
  if (cell == 0) return;
  // Copy k is built from copy k - 1 at index (k - 1) * cell + i, turning only x and y: with
  // occurrences 4 an end at (1, 0) goes to (0, 1), (-1, 0) and (0, -1), and tag 1 with increment
  // 10 becomes 11, 21, 31.
  for (int copy = 1; copy < occurrences; ++copy) {
    for (std::size_t i = 0; i < cell; ++i) {
      Wire w = wires[static_cast<std::size_t>(copy - 1) * cell + i];
      for (std::size_t end = 0; end < 6; end += 3) {
        const double x = w.ends[end], y = w.ends[end + 1];
        w.ends[end] = x * c - y * s;
        w.ends[end + 1] = x * s + y * c;
      }
      w.tag = increased(w.tag, tag_increment);
      wires.push_back(w);
    }
  }
}

// Each plane is checked and mirrored against all wires so far, including images from earlier
// planes, so a refusal at a later plane leaves the earlier planes' images appended.
std::optional<std::string> reflect(Wires& wires, int tag_increment, bool x, bool y, bool z) {
  const bool planes[3] = {z, y, x};
  const std::size_t axes[3] = {2, 1, 0};
  const char* names[3] = {"x-y", "x-z", "y-z"};
  for (int p = 0; p < 3; ++p) {
    if (!planes[p]) continue;
    const std::size_t a = axes[p];
    const std::size_t count = wires.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Wire& w = wires[i];
      // The peer judges each segment.
      for (int k = 0; k < w.segments; ++k) {
        // The coordinate across the plane at segment k's ends: a wire from z = 1 to z = -1 in
        // three segments has a middle segment from 1/3 to -1/3, which crosses the x-y plane and is
        // refused.
        const double e1 = w.ends[a] + (w.ends[a + 3] - w.ends[a]) * k / w.segments;
        const double e2 = w.ends[a] + (w.ends[a + 3] - w.ends[a]) * (k + 1) / w.segments;
        if (lies_in_or_crosses(e1, e2)) {
          return "wire " + std::to_string(i + 1) + " lies in or crosses the " + names[p] +
                 " plane of reflection";
        }
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      Wire w = wires[i];
      w.ends[a] = -w.ends[a];
      w.ends[a + 3] = -w.ends[a + 3];
      w.tag = increased(w.tag, tag_increment);
      wires.push_back(w);
    }
    // With increment 100 and planes z and y, tag t gives t + 100 for z images, then t + 200 and t
    // + 300 for y images, so the four sets stay distinct.
    tag_increment *= 2;
  }
  return std::nullopt;
}

Wires arc(int tag, int segments, double arc_radius, double first_deg, double last_deg,
          double wire_radius) {
  Wires wires;
  double angle = first_deg * kDegree;
  // Each segment's end is the next one's start (x1, z1 carried over), so consecutive wires of the
  // arc share their points exactly.
  const double step = (last_deg - first_deg) * kDegree / segments;
  double x1 = arc_radius * std::cos(angle), z1 = arc_radius * std::sin(angle);
  for (int i = 0; i < segments; ++i) {
    angle += step;
    const double x2 = arc_radius * std::cos(angle), z2 = arc_radius * std::sin(angle);
    wires.push_back(Wire{tag, 1, {x1, 0, z1, x2, 0, z2}, wire_radius});
    x1 = x2;
    z1 = z2;
  }
  return wires;
}

Wires helix(Helix h) {
  Wires wires;
  const double length = std::fabs(h.length);
  const double step = length / h.segments;
  // Radians per unit of z: the angle grows by one full turn over each spacing of axial length.
  const double turn = 2 * kPi / h.spacing;
  // The peer's defaults: an end's y radius of 0 means a circular end (only
  // the first end's for a helix of constant radius, only the second's for a
  // tapered one).
  const bool tapered = h.a2 != h.a1;
  if (!tapered && h.b1 == 0) h.b1 = h.a1;
  if (tapered && h.b2 == 0) h.b2 = h.a2;
  auto point = [&](double z, double& x, double& y) {
    const double a = tapered ? h.a1 + (h.a2 - h.a1) * z / length : h.a1;
    const double b = tapered ? h.b1 + (h.b2 - h.b1) * z / length : h.b1;
    x = a * std::cos(turn * z);
    y = b * std::sin(turn * z);
    // A left-handed helix exchanges x and y.
    if (h.length < 0) std::swap(x, y);
  };
  double z1 = 0;
  for (int i = 0; i < h.segments; ++i) {
    // z2 of one wire and z1 of the next are both the previous z1 plus step, so the ends meet
    // exactly.
    if (i != 0) z1 += step;
    const double z2 = z1 + step;
    Wire w{h.tag, 1, {}, h.wire_radius};
    point(z1, w.ends[0], w.ends[1]);
    w.ends[2] = z1;
    point(z2, w.ends[3], w.ends[4]);
    w.ends[5] = z2;
    wires.push_back(w);
  }
  return wires;
}

}  // namespace vorelix::deckconv
