// Plane-wave reflection from a ground of finite conductivity: the complex
// square root, the normalized surface impedance of each medium, and the
// coefficients for the two polarizations at the point where the ray from a
// pulse towards the far-field direction meets the ground.
#pragma once

#include <array>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// The principal square root (real part not negative) of a + jb.
// The root of 0 (and of any argument so small that the intermediate
// modulus underflows to 0) is 0.
Complex complex_sqrt(Real a, Real b);

// Normalized surface impedance 1 / sqrt(eps_r - j sigma / (omega eps0)) of
// one medium at the model's frequency.  A medium whose complex permittivity
// is 0 (relative dielectric constant 0 and conductivity 0) has no finite
// impedance; it gets kDegenerateSurfaceImpedance, the limit of a vanishing
// permittivity (total reflection) to about six digits.
Complex surface_impedance(const Constants& constants, Real frequency_mhz, Real rel_permittivity,
                          Real conductivity);
inline constexpr Real kDegenerateSurfaceImpedance = 1.0e6f;

// The surface impedance of every medium, by medium number (from 1).
struct SurfaceImpedances {
  std::array<Complex, kMaxMedia + 1> medium{};
};

// surface_impedance() of media 1 to media_count at the model's frequency.
// Found at the start of every far-field pattern.
SurfaceImpedances fill_surface_impedances(const Model& model, const Constants& constants);

struct Reflection {
  int medium = 1;  // the medium found at the reflection point, 1-based
  Complex r_v;     // coefficient of the field in the plane of incidence
  Complex q;       // minus the coefficient of the field normal to that plane
};

// The direction of a ray towards the far-field observer: the cosine and sine
// of its zenith angle theta and of its azimuth phi.
struct RayAngles {
  Real cos_theta = 1;
  Real sin_theta = 0;
  Real cos_phi = 1;
  Real sin_phi = 0;
};

// Reflection for the pulse centre and the direction of the ray.  Uses the surface
// impedances of the media and, within the reach of medium 1, the radial
// ground screen in parallel.  A screen of wire radius 0
// has an infinite reactance and leaves the ground impedance unchanged.
Reflection ground_reflection(const Model& model, const SurfaceImpedances& impedances, Point centre,
                             const RayAngles& ray);

// ground_reflection in two steps, for callers that share the coefficients:
// where the ray meets the ground, and the coefficients there.  Without the
// screen they depend on the point only through its medium, so every pulse
// whose ray meets the same medium gets the same coefficients for a direction.
struct ReflectionPoint {
  int medium = 1;         // 1-based
  Real rho = 0;           // x, or the radius, of the reflection point
  bool screened = false;  // the radial screen reaches the point
};

ReflectionPoint reflection_point(const Model& model, Point centre, const RayAngles& ray);

Reflection reflection_at(const Model& model, const SurfaceImpedances& impedances,
                         const ReflectionPoint& point, Real cos_theta, Real sin_theta);

}  // namespace vorelix::analyzer
