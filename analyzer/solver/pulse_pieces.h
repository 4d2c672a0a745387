// The kernel integral over one piece of wire (half or whole segment) named by
// point positions of the point table: a whole position q is point q, q + 1/2
// the midpoint of points q and q + 1.  image_sign -1 mirrors the piece (never
// the observation point) in the ground plane z = 0.
#pragma once

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// A piece of wire `wire` from point position `start` to `end`, mirrored in
// the ground plane when image_sign is -1.
struct PieceSpan {
  Real start = 0;
  Real end = 0;
  int wire = 0;
  int image_sign = 1;
};

// The matrix element being filled: the kernel integral decides from the two
// pulses whether the wires touch.
struct PulsePair {
  int observation = 0;
  int source = 0;
};

// Observation point: the midpoint named by `observation` (a whole number plus
// one half).  Piece: one whole segment.
Complex psi_segment(const Model& model, const Constants& constants, Real observation,
                    const PieceSpan& piece, PulsePair pulses);

// Observation point: point `observation` (whole).  Piece: half a segment.
Complex psi_half(const Model& model, const Constants& constants, Real observation,
                 const PieceSpan& piece, PulsePair pulses);

// Field points (never the near treatment).  Observation point
// field_point + (factor / 2) * offset; piece from point start to point end.
Complex psi_field_segment(const Model& model, const Constants& constants, Vec3 field_point,
                          Vec3 offset, Real factor, int start, int end, int wire, int image_sign);

// Observation point field_point; piece from the midpoint `start` (whole + 1/2)
// to point `end`.
Complex psi_field_half_before(const Model& model, const Constants& constants, Vec3 field_point,
                              Real start, int end, int wire, int image_sign);

// Observation point field_point; piece from point `start` to the midpoint
// `end` (whole + 1/2).
Complex psi_field_half_after(const Model& model, const Constants& constants, Vec3 field_point,
                             int start, Real end, int wire, int image_sign);

// The pieces of the field-point entries above as data, so that a caller
// evaluating many field points can find them once: end points with the image
// applied, and the length in segments.  psi_field_piece(observation, piece)
// gives exactly what the entry above that names the same piece gives.
struct FieldPiece {
  Vec3 start;
  Vec3 end;
  Real fraction = 0;
  int wire = 0;
  int image_sign = 1;
};

FieldPiece field_segment_piece(const Model& model, int start, int end, int wire, int image_sign);
FieldPiece field_half_before_piece(const Model& model, Real start, int end, int wire,
                                   int image_sign);
FieldPiece field_half_after_piece(const Model& model, int start, Real end, int wire,
                                  int image_sign);

// The observation point field_point + (factor / 2) * offset of
// psi_field_segment.
Vec3 offset_field_point(Vec3 field_point, Vec3 offset, Real factor);

Complex psi_field_piece(const Model& model, const Constants& constants, Vec3 observation,
                        const FieldPiece& piece);

}  // namespace vorelix::analyzer
