// The warning limits of the checks.  The segment limits come from the
// convergence measurements in docs/inspect.md (impedance error against the
// converged value); the others are stated and explained there.
#pragma once

namespace vorelix::inspect {

// Segment length over wavelength above which the impedance of the
// half-wave dipole, on one wire or on two joined at the feed, is about 10 %
// from its converged value (5 % is passed near 0.035, 1 % near 0.014).
inline constexpr double kLongSegmentWavelengths = 0.1;
// Segment length over wavelength below which single precision makes the
// resistance of a short dipole erratic (9 % off at 1.7E-4, 80 % at 4E-5).
inline constexpr double kShortSegmentWavelengths = 2e-4;
// Segment length over radius below which the dipole's impedance moves more
// than 10 % from its value at 8 radii or more (5 % is passed near 5 radii);
// the validation's thick resonant dipoles at 2.2 to 2.5 radii still agree
// with the peer solver, so the warning starts below 2.
inline constexpr double kMinSegmentRadii = 2;
// Ratios of the radii and of the segment lengths of wires meeting at one
// junction above which the junction's current is unreliable.
inline constexpr double kMaxJunctionRadiusRatio = 10;
inline constexpr double kMaxJunctionSegmentRatio = 5;
// Wires meeting at one point: each later wire joins the first one only.
inline constexpr int kMaxJunctionWires = 2;
// A wire rising from an end lower than this many of its segment lengths
// above the ground was probably meant to stand on it.
inline constexpr double kNearGroundSegments = 1;
// Below this slope (|dz| / length) a wire runs along the ground rather than
// rising from it.
inline constexpr double kRisingSlope = 0.1;

// The average gain of a lossless antenna may be this far (as a fraction)
// from 1 in free space or 2 over perfect ground: the examples' dipole and
// monopole give 0.998 and 1.997 with a 2-degree sum.
inline constexpr double kPowerBudgetTolerance = 0.1;

}  // namespace vorelix::inspect
