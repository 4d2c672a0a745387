/*
 * Builds the impedance matrix from kernel integrals of pulse halves and segments, then puts the
 * load impedances on its diagonal. fill_matrix first works out each pulse's wires, signs and
 * tangent. For every observation row and source column it then runs a direct pass and, over
 * ground, an image pass. Each pass adds a vector-potential term, the two half integrals projected
 * on the observation tangent, and a scalar-potential term, differences of segment integrals
 * divided by segment length. Straight pulses on one wire reuse integrals by symmetry and may have
 * whole elements copied to later rows. add_loads must follow fill_matrix, which clears the matrix,
 * and first_unusable_load tells beforehand whether every load gives finite values.
 */
#include "analyzer/solver/matrix_fill.h"

#include <cmath>
#include <cstdlib>

#include "analyzer/solver/pulse_pieces.h"

namespace vorelix::analyzer {

namespace {

// What the fill needs of one pulse, worked out once.
struct PulseGeometry {
  int h1 = 0, h2 = 0;           // wires of the two halves
  Real sigma1 = 1, sigma2 = 1;  // +1 along, -1 against the wire's direction
  bool ground = false;
  bool straight = false;
  // The halves run from centre - 0.5 to centre and from centre to centre + 0.5; the scalar term's
  // segments run from centre - 1 and to centre + 1.
  Real centre = 0;  // point position of the centre
  Vec3 tangent;
};

bool is_vertical(const Wire& w) { return w.dir_x == 0 && w.dir_y == 0; }

bool is_straight(const Model& model, int pulse) {
  const Pulse& p = model.pulses[pulse];
  const int h1 = std::abs(p.connection[1]);
  const int h2 = std::abs(p.connection[2]);
  // Both halves lie on one wire, either with the same connection code or, on a vertical wire only,
  // with opposite signs.
  return h1 == h2 && (p.connection[1] == p.connection[2] || is_vertical(model.wires[h1]));
}

PulseGeometry geometry_of(const Model& model, int pulse) {
  const Pulse& p = model.pulses[pulse];
  PulseGeometry g;
  g.h1 = std::abs(p.connection[1]);
  g.h2 = std::abs(p.connection[2]);
  g.sigma1 = connection_sign(p.connection[1]);
  g.sigma2 = connection_sign(p.connection[2]);
  g.ground = is_ground_pulse(model, pulse);
  g.straight = is_straight(model, pulse);
  g.centre = static_cast<Real>(centre_point(model, pulse));
  g.tangent = pulse_tangent(model, pulse);
  return g;
}

Complex scaled(Real f, Complex a) { return {f * a.re, f * a.im}; }

}  // namespace

int element_class(const Model& model, int obs_pulse, int src_pulse) {
  if (!is_straight(model, src_pulse)) return 0;
  if (obs_pulse == src_pulse) return 2;
  if (!is_straight(model, obs_pulse)) return 0;
  const int h_obs = std::abs(model.pulses[obs_pulse].connection[1]);
  const int h_src = std::abs(model.pulses[src_pulse].connection[1]);
  return h_obs == h_src ? 1 : 0;
}

Vec3 pulse_tangent(const Model& model, int pulse) {
  const Pulse& p = model.pulses[pulse];
  const Wire& w1 = model.wires[std::abs(p.connection[1])];
  const Wire& w2 = model.wires[std::abs(p.connection[2])];
  const Real f1 = connection_sign(p.connection[1]) * w1.segment_length;
  const Real f2 = connection_sign(p.connection[2]) * w2.segment_length;
  Vec3 t{f1 * w1.dir_x + f2 * w2.dir_x, f1 * w1.dir_y + f2 * w2.dir_y,
         f1 * w1.dir_z + f2 * w2.dir_z};
  // The ground override ignores the signs and the second wire's length: with dir_z 1 on both
  // halves and a segment length of 0.1, t.z is 0.2 whatever the connection signs.
  if (is_ground_pulse(model, pulse)) t.z = w1.segment_length * (w1.dir_z + w2.dir_z);
  return t;
}

void fill_matrix(const Model& model, const Constants& constants, ImpedanceMatrix& matrix,
                 const FillOptions& options, const RowProgress& progress) {
  const int n = model.pulse_count;
  matrix = ImpedanceMatrix{};
  // Index 0 is unused and pulses run from 1 to n, so n must not exceed kMaxPulses.
  std::array<PulseGeometry, kMaxPulses + 1> pulses{};
  for (int p = 1; p <= n; ++p) pulses[p] = geometry_of(model, p);

  auto& re = matrix.matrix_re;
  auto& im = matrix.matrix_im;
  const Real hks = model.half_k_squared;
  const int image_passes = over_ground(model) ? 2 : 1;

  for (int i = 1; i <= n; ++i) {
    const PulseGeometry& obs = pulses[i];
    const Vec3 t = obs.tangent;
    for (int j = 1; j <= n; ++j) {
      const PulseGeometry& src = pulses[j];
      const Wire& w1 = model.wires[src.h1];
      const Wire& w2 = model.wires[src.h2];
      for (int pass = 0; pass < image_passes; ++pass) {
        // k is the pass's image sign: 1 is the direct term, and -1 is the image, whose source
        // pieces are mirrored in z and whose contribution enters with sign -1 through kr.
        const int k = image_sign(pass);
        // A ground pulse already contains its own image half.
        if (src.ground && k == -1) continue;
        // On a ground pulse the z components carry each half's connection sign a second time.
        const Real zeta1 = src.ground ? src.sigma1 : Real(1);
        const Real zeta2 = src.ground ? src.sigma2 : Real(1);
        const int cls = k == 1 ? element_class(model, i, j) : 0;

        // An element already holding a copy is not integrated again.
        const bool copied = k == 1 && options.copy_elements && re[i][j] != 0;
        // Copies only go to rows after i, or to the element itself, and the matrix was cleared at
        // the start.
        if (!copied) {
          const Complex psi2 = psi_half(model, constants, obs.centre,
                                        {src.centre, src.centre + 0.5f, src.h2, k}, {i, j});
          // Seen from its own centre, a straight pulse's two halves are mirror images, so the
          // first half's integral equals the second's.
          const Complex psi1 = cls == 2
                                   ? psi2
                                   : psi_half(model, constants, obs.centre,
                                              {src.centre - 0.5f, src.centre, src.h1, k}, {i, j});
          const Complex a2 = scaled(src.sigma2, psi2);
          const Complex a1 = scaled(src.sigma1, psi1);
          // Each half's integral is signed by its connection and laid along its own wire's
          // direction.
          const Complex ax{w2.dir_x * a2.re + w1.dir_x * a1.re,
                           w2.dir_x * a2.im + w1.dir_x * a1.im};
          const Complex ay{w2.dir_y * a2.re + w1.dir_y * a1.re,
                           w2.dir_y * a2.im + w1.dir_y * a1.im};
          const Real kr = static_cast<Real>(k);
          const Complex az{kr * (w2.dir_z * zeta2 * a2.re + w1.dir_z * zeta1 * a1.re),
                           kr * (w2.dir_z * zeta2 * a2.im + w1.dir_z * zeta1 * a1.im)};
          const Complex v{hks * (ax.re * t.x + ay.re * t.y + az.re * t.z),
                          hks * (ax.im * t.x + ay.im * t.y + az.im * t.z)};

          Complex phi;
          if (cls == 2) {
            const Complex psi_a = psi_segment(model, constants, obs.centre - 0.5f,
                                              {src.centre, src.centre + 1.0f, src.h2, k}, {i, j});
            // For the straight pulse itself, the general sum below reduces to this. The two
            // segments seen from the far midpoints give psi_a each, one by shift and one by
            // mirror. The two seen from the near midpoints give psi1 + psi2 = 2 psi2 each. So phi
            // = (2 psi_a - 4 psi2) / segment length.
            phi = {(2.0f * psi_a.re - 4.0f * psi2.re) / w1.segment_length,
                   (2.0f * psi_a.im - 4.0f * psi2.im) / w1.segment_length};
          } else {
            // On one straight, uniform wire the segment seen from the next
            // midpoint equals the pulse seen from its centre.
            const Complex psi3 =
                cls == 1 ? Complex{psi1.re + psi2.re, psi1.im + psi2.im}
                         : psi_segment(model, constants, obs.centre + 0.5f,
                                       {src.centre, src.centre + 1.0f, src.h2, k}, {i, j});
            const Complex psi4 = psi_segment(model, constants, obs.centre - 0.5f,
                                             {src.centre, src.centre + 1.0f, src.h2, k}, {i, j});
            // The second half's segment is seen from the midpoints before and after the
            // observation centre, and the difference is divided by that wire's segment length; the
            // first half's segment follows with the opposite order of terms.
            phi = {(psi4.re - psi3.re) / w2.segment_length,
                   (psi4.im - psi3.im) / w2.segment_length};
            const Complex psi5 = psi_segment(model, constants, obs.centre + 0.5f,
                                             {src.centre - 1.0f, src.centre, src.h1, k}, {i, j});
            const Complex psi6 =
                cls == 1 ? psi3
                         : psi_segment(model, constants, obs.centre - 0.5f,
                                       {src.centre - 1.0f, src.centre, src.h1, k}, {i, j});
            phi = {phi.re + (psi5.re - psi6.re) / w1.segment_length,
                   phi.im + (psi5.im - psi6.im) / w1.segment_length};
          }
          re[i][j] = re[i][j] + kr * (v.re + phi.re);
          im[i][j] = im[i][j] + kr * (v.im + phi.im);
        }

        // Copies of the direct part along a straight, uniform wire; each goes
        // to a later row.
        if (k == 1 && options.copy_elements && i <= j && cls != 0) {
          re[j][i] = re[i][j];
          im[j][i] = im[i][j];
          if (j + 1 <= n && i + 1 <= n) {
            const Pulse& next = model.pulses[j + 1];
            const int code = model.pulses[j].connection[2];
            // Pulse j + 1 continues the wire when both its halves carry pulse j's second-half
            // code, or its negation on a vertical wire. Then shifting both pulses one step along
            // the wire leaves the element unchanged.
            const bool continues =
                next.connection[1] == next.connection[2] &&
                (next.connection[2] == code ||
                 (next.connection[2] == -code && is_vertical(model.wires[src.h2])));
            if (continues) {
              re[i + 1][j + 1] = re[i][j];
              im[i + 1][j + 1] = im[i][j];
            }
          }
        }
      }
    }
    if (progress) progress(static_cast<Real>(i) / static_cast<Real>(n));
  }
}

Complex load_impedance(const Model& model, const Constants& constants, int load) {
  const Load& l = model.loads[load];
  // A lumped load stores R in coefficient[1][1] and X in coefficient[2][1].
  if (model.sparam_loads == 'N') return {l.coefficient[1][1], l.coefficient[2][1]};
  const Real omega = 2.0f * constants.pi * model.frequency_mhz;
  Real nr = 0, ni = 0, dr = 0, di = 0;
  Real power = 1;  // omega^k as repeated products
  // Terms run up to the load's order, capped at kMaxSparamOrder. Example: N = jw (coefficients 0,
  // 1) and D = 1 at 1 MHz give nr 0, ni 6.283, dr 1 and di 0, so Z = 0 + j6.283 ohms.
  for (int k = 0; k <= kMaxSparamOrder && static_cast<Real>(k) <= l.order; ++k) {
    const Real num = l.coefficient[1][k] * power;
    const Real den = l.coefficient[2][k] * power;
    // (j omega)^k = omega^k times 1, j, -1, -j.
    switch (k % 4) {
      case 0:
        nr = nr + num;
        dr = dr + den;
        break;
      case 1:
        ni = ni + num;
        di = di + den;
        break;
      case 2:
        nr = nr - num;
        dr = dr - den;
        break;
      default:
        ni = ni - num;
        di = di - den;
        break;
    }
    power = power * omega;
  }
  const Real mag = dr * dr + di * di;
  // N / D is formed as N times the conjugate of D over |D| squared; a zero denominator gives
  // non-finite parts, which first_unusable_load detects.
  return {(nr * dr + ni * di) / mag, (ni * dr - di * nr) / mag};
}

int first_unusable_load(const Model& model, const Constants& constants) {
  for (int l = 1; l <= model.load_count; ++l) {
    const Complex z = load_impedance(model, constants, l);
    if (!std::isfinite(z.re) || !std::isfinite(z.im)) return l;
  }
  return 0;
}

void add_loads(const Model& model, const Constants& constants, ImpedanceMatrix& matrix) {
  for (int l = 1; l <= model.load_count; ++l) {
    const Complex z = load_impedance(model, constants, l);
    const int p = static_cast<int>(std::lround(model.loads[l].pulse));
    if (p < 1 || p > model.pulse_count) continue;  // the loads dialogue never stores one
    const Real f = (is_ground_pulse(model, p) ? 2.0f : 1.0f) / model.impedance_scale;
    // -j (R + jX) = X - jR, scaled by f, in the matrix's -j / impedance_scale form.
    matrix.matrix_re[p][p] = matrix.matrix_re[p][p] + f * z.im;
    matrix.matrix_im[p][p] = matrix.matrix_im[p][p] - f * z.re;
  }
}

}  // namespace vorelix::analyzer
