// Near electric and magnetic fields of the solved pulse currents at one field
// point, and the peak length that the field vector reaches over a cycle.
//
// Both fields come from central differences of the potentials of the pulse
// model, over the step delta = difference_step (0.001 wavelength):
// - the electric field from the change of the scalar potential (the charge of
//   each segment) over a step 2 delta plus k^2 times the vector potential;
// - the magnetic field as the curl of the vector potential, from the
//   potentials at the two points delta/2 on either side of the field point
//   along each axis.
// Over a ground plane (environment -1) the ground is perfectly conducting:
// each pulse adds the field of its image, except a ground pulse, whose image
// half is already part of the pulse.  The media of the environment play no
// part here.
//
// Every value is returned before the power scale of the report: the caller
// multiplies the components (not the phases) and the peak by field_scale.
// Nothing here prints.
#pragma once

#include <array>

#include "analyzer/fields/magnitude_phase.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/solver/kernel_integral.h"
#include "analyzer/solver/pulse_pieces.h"
#include "analyzer/solver/solution.h"

namespace vorelix::analyzer {

enum class FieldKind { electric, magnetic };

// The three complex components along x, y and z.
struct FieldVector {
  std::array<Complex, 3> component{};  // [0] x, [1] y, [2] z
};

// What every field point shares, found once from the model: for each pulse
// the pieces of its two halves and of its two segments (with their images in
// a perfectly conducting ground), and the signed wire directions.  A segment
// inside a wire belongs to two pulses and is listed once.
struct NearFieldSources {
  static constexpr int kMaxSegments = 4 * kMaxPulses;
  struct PulseSource {
    int images = 1;                 // 2 when the pulse adds its image in the ground plane
    Real length1 = 0, length2 = 0;  // segment lengths of the halves' wires
    // Wire direction times the half's sign (z: times its z factor too).
    Real x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    std::array<FieldPiece, 2> before;     // half before the centre, by image
    std::array<FieldPiece, 2> after;      // half after the centre
    std::array<int, 2> before_segment{};  // index into segments
    std::array<int, 2> after_segment{};
    // Index into half_pieces of the half before the centre of image i:
    // first_half + 2 i; the half after it follows.
    int first_half = 0;
  };
  int pulse_count = 0;
  std::array<PulseSource, kMaxPulses + 1> pulses;  // from 1
  int segment_count = 0;
  std::array<FieldPiece, kMaxSegments> segments;
  std::array<int, kMaxSegments> segment_start{};  // first point of each segment

  // The same pieces as the quadrature sees them, and the distinct end points
  // they share: each point's distance from a field point is found once.
  static constexpr int kMaxHalves = 4 * kMaxPulses;
  static constexpr int kMaxEndPoints = 2 * kMaxHalves;
  int half_count = 0;
  std::array<FieldQuadPiece, kMaxHalves> half_pieces;
  int half_point_count = 0;
  std::array<Vec3, kMaxEndPoints> half_points;
  std::array<FieldQuadPiece, kMaxSegments> segment_pieces;  // as segments
  int segment_point_count = 0;
  std::array<Vec3, kMaxEndPoints> segment_points;
};

NearFieldSources near_field_sources(const Model& model);

// The fields below, for many points of one model: the sources found once.
FieldVector near_electric_field(const Model& model, const Constants& constants,
                                const Solution& solution, const NearFieldSources& sources,
                                Vec3 point);
FieldVector near_magnetic_field(const Model& model, const Constants& constants,
                                const Solution& solution, const NearFieldSources& sources,
                                Vec3 point);

// The three electric components, x first.
FieldVector near_electric_field(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point);

// The curl differences of the vector potential at `point`.  Times
// field_scale (which holds the 1 / (4 pi delta) of the magnetic field) they
// are in amperes per metre.
FieldVector near_magnetic_field(const Model& model, const Constants& constants,
                                const Solution& solution, Vec3 point);

// The factor applied to every reported component and peak:
// field_scale(power_level, total_power), and for the magnetic field that divided
// by (difference_step * pi) and multiplied by 0.25.  total_power must not be
// 0 and the ratio must not be negative (the command checks both).
Real near_field_scale(const Model& model, const Constants& constants, FieldKind kind,
                      Real power_level, Real total_power);

// The largest length of the real vector Re(F e^(j w t)) over a cycle, from
// the magnitudes and phases (degrees) of the three components:
// sqrt(sum m^2 / 2 + |sum m^2 e^(2 j phase)| / 2).
Real peak_field(const Constants& constants, const std::array<MagnitudePhase, 3>& components);

}  // namespace vorelix::analyzer
