// The antenna problem: every table, scalar and limit of the model, with the
// pulse and point numbering that the solver and the field code rely on.
// Tables are numbered from 1; entry 0 exists and is never used.
#pragma once

#include <array>
#include <cstdint>

namespace vorelix::analyzer {

using Real = float;

// A complex single-precision value; arithmetic on it is written out on the
// two parts wherever the order of operations matters.
struct Complex {
  Real re = 0;
  Real im = 0;
};

struct Vec3 {
  Real x = 0, y = 0, z = 0;
};

// Limits: a count equal to its limit is accepted, a larger one refused.
inline constexpr int kMaxPoints = 150;
inline constexpr int kMaxWires = 50;
inline constexpr int kMaxLoads = 11;
inline constexpr int kMaxSparamOrder = 8;
inline constexpr int kMaxMedia = 6;
inline constexpr int kMaxPulses = 50;

struct Wire {
  Real radius = 0;
  Real dir_x = 0, dir_y = 0, dir_z = 0;  // direction cosines, end one to end two
  Real segment_length = 0;
  std::int16_t first_pulse = 0;                // 0: one segment and end one free
  std::int16_t last_pulse = 0;                 // 0: one segment and end two free
  std::int16_t ground_end = 0;                 // -1 end one on ground, +1 end two, 0 neither
  std::array<std::int16_t, 3> junction_tag{};  // [1] end one, [2] end two
};

struct Pulse {
  std::int16_t wire = 0;
  // Connection codes of the first [1] and second [2] half: 0 free (only until
  // the geometry report replaces it), -w own image in the ground plane,
  // +-j the half runs along wire j with (+) or against (-) its direction.
  std::array<std::int16_t, 3> connection{};
};

struct Point {
  Real x = 0, y = 0, z = 0;
};

struct Source {
  Real pulse = 0;  // as typed; rounded to the nearest integer where used
  Real voltage_re = 0;
  Real voltage_im = 0;
};

struct Load {
  Real pulse = 0;  // as typed
  Real order = 0;  // S-parameter loads: highest power of s, a whole number 1 to 8
  // coefficient[1][k] numerator, coefficient[2][k] denominator of s^k;
  // lumped loads: coefficient[1][1] resistance, coefficient[2][1] reactance.
  std::array<std::array<Real, kMaxSparamOrder + 1>, 3> coefficient{};
};

struct Medium {
  Real rel_permittivity = 0;
  Real conductivity = 0;  // S/m
  Real interface = 0;     // x or r of the boundary with the next medium
  Real height = 0;        // surface height; 0 for medium 1
};

struct Model {
  std::array<Wire, kMaxWires + 1> wires{};
  std::array<Pulse, kMaxPulses + 1> pulses{};
  std::array<Point, kMaxPoints + 1> points{};
  std::array<Point, 2 * kMaxWires + 1> wire_ends{};  // end one at w, end two at wire_count + w
  std::array<Source, kMaxPulses + 1> sources{};
  std::array<Load, kMaxLoads + 1> loads{};
  std::array<Medium, kMaxMedia + 1> media{};

  std::int16_t wire_count = 0;
  std::int16_t pulse_count = 0;

  Real frequency_mhz = 0;
  Real wave_number = 0;         // k = 2 pi / wavelength
  Real half_k_squared = 0;      // k^2 / 2
  Real impedance_scale = 0;     // 4.77783352 * wavelength
  Real small_radius_limit = 0;  // 0.0001 * wavelength
  Real difference_step = 0;     // 0.001 * wavelength

  Real environment = 0;          // +1 free space, -1 ground plane
  std::int16_t media_count = 0;  // 0 perfectly conducting ground
  Real boundary_type = 1;        // 1 linear (x = const), else circular
  std::int16_t radial_count = 0;
  Real radial_radius = 0;

  std::int16_t source_count = 0;
  std::int16_t load_count = 0;
  char sparam_loads = 'N';  // 'Y' S-parameter loads, 'N' lumped loads
};

// The antenna stands over a ground (perfect or made of media), not in free
// space; environment holds exactly +1 or -1.
inline bool over_ground(const Model& model) { return model.environment == -1; }

// Over a perfectly conducting ground: a ground without media.
inline bool over_perfect_ground(const Model& model) {
  return over_ground(model) && model.media_count == 0;
}

// The direction of a pulse half given by its connection code: +1 along its
// wire, -1 against it or for the image half of a ground pulse.  After the
// geometry report no code is 0 (free ends have been replaced).
inline Real connection_sign(int code) { return code > 0 ? Real(1) : Real(-1); }

// The sign of image pass `pass` over a ground: +1 for pass 0, the wire
// itself, -1 for pass 1, its mirror image.
inline int image_sign(int pass) { return pass == 0 ? 1 : -1; }

// The same point, coordinate for coordinate (Point or Vec3).
template <typename A, typename B>
bool same_point(const A& a, const B& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Pulse p of wire w is centred on point 2w + p - 1.
inline int centre_point(const Model& model, int pulse) {
  return 2 * model.pulses[pulse].wire + pulse - 1;
}

// A ground pulse has one half that is the image of its own wire's segment.
inline bool is_ground_pulse(const Model& model, int pulse) {
  const Pulse& p = model.pulses[pulse];
  return p.connection[1] == -p.connection[2];
}

}  // namespace vorelix::analyzer
