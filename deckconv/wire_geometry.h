// The wires of a deck while it is read, and the geometry cards that build,
// move, copy, reflect and scale them, as the peer solver numbers the
// segments they make.  Pure functions: wires in, wires out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vorelix::deckconv {

struct Wire {
  int tag = 0;
  int segments = 1;
  std::array<double, 6> ends{};  // x1, y1, z1, x2, y2, z2 in metres
  double radius = 0;             // metres
};

using Wires = std::vector<Wire>;

// GS: every coordinate and radius so far multiplied by `factor`.
void scale(Wires& wires, double factor);

struct Move {
  int tag_increment = 0;  // added to the tags of moved or copied wires (tag 0 stays 0)
  int copies = 0;         // 0 moves the wires in place
  double rotate_x_deg = 0, rotate_y_deg = 0, rotate_z_deg = 0;
  double shift_x = 0, shift_y = 0, shift_z = 0;
  int from_tag = 0;  // the wires from the first one with this tag on (0: all)
};

// GM: rotation about x, then y, then z, then translation.  With copies, each
// copy is made from the one before and appended after all wires.  Returns
// the reason when no wire has `from_tag`.
std::optional<std::string> move(Wires& wires, const Move& move);

// GR: `occurrences` - 1 copies, each turned by 360/occurrences degrees about
// z from the one before and appended, tags increased by `tag_increment` per
// copy.  occurrences >= 1.
void rotate_copies(Wires& wires, int tag_increment, int occurrences);

// GX: reflections in the y-z plane (x), x-z plane (y) and x-y plane (z),
// applied z first, then y, then x, each appending the mirror image of all
// wires so far; the tag increment doubles after each reflection.  Returns
// the reason when a segment lies in or crosses a plane of reflection.
std::optional<std::string> reflect(Wires& wires, int tag_increment, bool x, bool y, bool z);

// GA: an arc in the x-z plane about the origin, one wire per segment.
Wires arc(int tag, int segments, double arc_radius, double first_deg, double last_deg,
          double wire_radius);

struct Helix {
  int tag = 0;
  int segments = 1;
  double spacing = 0;                     // axial distance between turns
  double length = 0;                      // axial length; negative for a left-handed helix
  double a1 = 0, b1 = 0, a2 = 0, b2 = 0;  // radii in x and y at the two ends
  double wire_radius = 0;
};

// GH: a helix along z from z = 0, one wire per segment.
Wires helix(Helix h);

}  // namespace vorelix::deckconv
