/*
 * Turns point positions into coordinates and hands the kernel integral each piece's end points
 * relative to its observation point. A position is either a whole point number or a midpoint n +
 * 1/2, with z negated for an image piece; the observation point itself is never mirrored.
 * Matrix-fill pieces are seen from a segment midpoint (psi_segment) or from a pulse centre point
 * (psi_half). Field pieces are first built as FieldPiece values and then integrated from a field
 * point as kind field.
 */
#include "analyzer/solver/pulse_pieces.h"

#include "analyzer/solver/kernel_integral.h"

namespace vorelix::analyzer {

namespace {

// The midpoint of points trunc(q) and trunc(q) + 1, z mirrored by the image
// sign (the mean of the two z values is mirrored).
Vec3 mirrored_midpoint(const Model& model, Real q, int image_sign) {
  // Truncation maps any q from n up to n + 1 onto the same two points, for example 3.5 onto points
  // 3 and 4.
  const int n = static_cast<int>(q);
  const Real k = static_cast<Real>(image_sign);
  const Point& a = model.points[n];
  const Point& b = model.points[n + 1];
  return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, k * (a.z + b.z) / 2.0f};
}

// A point position of the piece: a whole q is point q, q = n + 1/2 the
// midpoint of points n and n + 1; z mirrored by the image sign.
Vec3 piece_point(const Model& model, Real q, int image_sign) {
  const int n = static_cast<int>(q);
  // Any fractional part, not only 1/2, selects the midpoint of points n and n + 1.
  if (q != static_cast<Real>(n)) return mirrored_midpoint(model, q, image_sign);
  const Point& a = model.points[n];
  return {a.x, a.y, static_cast<Real>(image_sign) * a.z};
}

Vec3 point_at(const Model& model, int n) {
  const Point& p = model.points[n];
  return {p.x, p.y, p.z};
}

Vec3 minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Complex integrate(const Model& model, const Constants& constants, Vec3 observation, Vec3 start,
                  Vec3 end, Real fraction, int wire, int image_sign, IntervalKind kind,
                  int obs_pulse, int src_pulse) {
  // Coordinates are taken relative to the observation point in the order start, end; the image
  // sign is passed on as well, so the kernel samples an image piece from its end.
  return integrate_interval(model, constants, minus(start, observation), minus(end, observation),
                            fraction, wire, image_sign, kind, obs_pulse, src_pulse);
}

}  // namespace

Complex psi_segment(const Model& model, const Constants& constants, Real observation,
                    const PieceSpan& piece, PulsePair pulses) {
  // The observation position, n + 1/2 for a segment's midpoint, is taken unmirrored; the fraction
  // end - start is 1 for a segment such as 4 to 5.
  return integrate(model, constants, mirrored_midpoint(model, observation, 1),
                   piece_point(model, piece.start, piece.image_sign),
                   piece_point(model, piece.end, piece.image_sign), piece.end - piece.start,
                   piece.wire, piece.image_sign, IntervalKind::segment, pulses.observation,
                   pulses.source);
}

Complex psi_half(const Model& model, const Constants& constants, Real observation,
                 const PieceSpan& piece, PulsePair pulses) {
  // The observation is a pulse centre, a whole point, hence the truncation; a half piece such as 4
  // to 4.5 gives a fraction of 0.5.
  return integrate(model, constants, point_at(model, static_cast<int>(observation)),
                   piece_point(model, piece.start, piece.image_sign),
                   piece_point(model, piece.end, piece.image_sign), piece.end - piece.start,
                   piece.wire, piece.image_sign, IntervalKind::half, pulses.observation,
                   pulses.source);
}

FieldPiece field_segment_piece(const Model& model, int start, int end, int wire, int image_sign) {
  return {piece_point(model, static_cast<Real>(start), image_sign),
          piece_point(model, static_cast<Real>(end), image_sign),
          static_cast<Real>(end) - static_cast<Real>(start), wire, image_sign};
}

FieldPiece field_half_before_piece(const Model& model, Real start, int end, int wire,
                                   int image_sign) {
  // This is a half ending at a whole point: start is a midpoint position such as 2.5 and end is
  // the point 3, so the fraction is 0.5.
  return {mirrored_midpoint(model, start, image_sign),
          piece_point(model, static_cast<Real>(end), image_sign), static_cast<Real>(end) - start,
          wire, image_sign};
}

FieldPiece field_half_after_piece(const Model& model, int start, Real end, int wire,
                                  int image_sign) {
  // This is the mirror case, running from the whole point start to the midpoint position end.
  return {piece_point(model, static_cast<Real>(start), image_sign),
          mirrored_midpoint(model, end, image_sign), end - static_cast<Real>(start), wire,
          image_sign};
}

Vec3 offset_field_point(Vec3 field_point, Vec3 offset, Real factor) {
  // Moves the field point by factor times half the offset in each coordinate; for example, factor
  // -1 and offset (0, 0, 2) move it down by 1.
  return {field_point.x + factor * offset.x * 0.5f, field_point.y + factor * offset.y * 0.5f,
          field_point.z + factor * offset.z * 0.5f};
}

Complex psi_field_piece(const Model& model, const Constants& constants, Vec3 observation,
                        const FieldPiece& piece) {
  // The pulse indices 0 and 0 are never read: with kind field, the near test fails before it asks
  // whether the wires touch.
  return integrate(model, constants, observation, piece.start, piece.end, piece.fraction,
                   piece.wire, piece.image_sign, IntervalKind::field, 0, 0);
}

Complex psi_field_segment(const Model& model, const Constants& constants, Vec3 field_point,
                          Vec3 offset, Real factor, int start, int end, int wire, int image_sign) {
  return psi_field_piece(model, constants, offset_field_point(field_point, offset, factor),
                         field_segment_piece(model, start, end, wire, image_sign));
}

Complex psi_field_half_before(const Model& model, const Constants& constants, Vec3 field_point,
                              Real start, int end, int wire, int image_sign) {
  return psi_field_piece(model, constants, field_point,
                         field_half_before_piece(model, start, end, wire, image_sign));
}

Complex psi_field_half_after(const Model& model, const Constants& constants, Vec3 field_point,
                             int start, Real end, int wire, int image_sign) {
  return psi_field_piece(model, constants, field_point,
                         field_half_after_piece(model, start, end, wire, image_sign));
}

}  // namespace vorelix::analyzer
