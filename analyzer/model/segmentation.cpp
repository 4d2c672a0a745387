#include "analyzer/model/segmentation.h"

#include <cmath>
#include <cstdlib>

namespace vorelix::analyzer {

namespace {

// Wire ends are compared for exact equality of the stored single-precision
// values: a junction exists only where the typed coordinates agree.

Point to_point(const Vec3& v) { return {v.x, v.y, v.z}; }

// Records a junction found by the search: the later wire's end takes the
// earlier wire's number, and the earlier wire's end does too unless another
// junction already tagged it.
void tag_junction(Model& model, int wire, int wire_end, int earlier, int earlier_end) {
  model.wires[wire].junction_tag[wire_end] = static_cast<std::int16_t>(earlier);
  std::int16_t& earlier_tag = model.wires[earlier].junction_tag[earlier_end];
  if (earlier_tag == -earlier) earlier_tag = static_cast<std::int16_t>(earlier);
}

}  // namespace

Real wire_length(Vec3 end1, Vec3 end2) {
  const Real dx = end2.x - end1.x;
  const Real dy = end2.y - end1.y;
  const Real dz = end2.z - end1.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

EndCodes connect_wire(Model& model, int wire, Vec3 end1, Vec3 end2) {
  const int w = wire;
  const int count = model.wire_count;
  model.wire_ends[w] = to_point(end1);
  model.wire_ends[count + w] = to_point(end2);

  EndCodes codes;
  Wire& self = model.wires[w];
  self.ground_end = 0;
  self.junction_tag[1] = static_cast<std::int16_t>(-w);
  self.junction_tag[2] = static_cast<std::int16_t>(-w);

  bool search_end1 = true;
  bool search_end2 = true;
  if (over_ground(model)) {
    // An end at z = 0 over the ground plane joins the ground; when both ends
    // lie at z = 0 only end one does.
    if (end1.z == 0) {
      codes.end1_connection = static_cast<std::int16_t>(-w);
      self.ground_end = -1;
      search_end1 = false;
    } else if (end2.z == 0) {
      codes.end2_connection = static_cast<std::int16_t>(-w);
      self.ground_end = 1;
      search_end2 = false;
    }
  }

  if (search_end1) {
    for (int j = 1; j < w; ++j) {
      if (same_point(model.wire_ends[j], end1)) {
        codes.end1_connection = static_cast<std::int16_t>(-j);
        tag_junction(model, w, 1, j, 1);
        break;
      }
      if (same_point(model.wire_ends[count + j], end1)) {
        codes.end1_connection = static_cast<std::int16_t>(j);
        tag_junction(model, w, 1, j, 2);
        break;
      }
    }
  }
  if (search_end2) {
    for (int j = 1; j < w; ++j) {
      if (same_point(model.wire_ends[count + j], end2)) {
        codes.end2_connection = static_cast<std::int16_t>(-j);
        tag_junction(model, w, 2, j, 2);
        break;
      }
      if (same_point(model.wire_ends[j], end2)) {
        codes.end2_connection = static_cast<std::int16_t>(j);
        tag_junction(model, w, 2, j, 1);
        break;
      }
    }
  }
  return codes;
}

bool segment_wire(Model& model, int wire, Vec3 end1, Vec3 end2, Real segment_count,
                  EndCodes codes) {
  const int w = wire;
  const int c1 = codes.end1_connection;
  const int c2 = codes.end2_connection;
  const int first_new_pulse = model.pulse_count + 1;
  // The count is formed in double so that an absurd segment count cannot
  // overflow before it is compared with the limit.  A refused wire leaves
  // every table and count as it found them.
  const double new_count = first_new_pulse + std::round(static_cast<double>(segment_count)) -
                           (c1 == 0 ? 1 : 0) - (c2 == 0 ? 1 : 0);
  if (new_count > kMaxPulses) return false;

  Wire& self = model.wires[w];
  const Real dx = end2.x - end1.x;
  const Real dy = end2.y - end1.y;
  const Real dz = end2.z - end1.z;
  const Real length = wire_length(end1, end2);
  self.dir_x = dx / length;
  self.dir_y = dy / length;
  self.dir_z = dz / length;
  self.segment_length = length / segment_count;

  self.first_pulse =
      static_cast<std::int16_t>((c1 == 0 && segment_count == 1) ? 0 : first_new_pulse);

  const int pulse_count = static_cast<int>(new_count);
  model.pulse_count = static_cast<std::int16_t>(pulse_count);
  self.last_pulse = static_cast<std::int16_t>((c2 == 0 && segment_count == 1) ? 0 : pulse_count);

  auto& points = model.points;
  const int a = 2 * w + first_new_pulse - 2;
  if (first_new_pulse > pulse_count) {
    // One segment with both ends free: no pulse, the two ends only.
    points[a] = to_point(end1);
    points[a + 1] = to_point(end2);
    return true;
  }

  for (int p = first_new_pulse; p <= pulse_count; ++p) {
    model.pulses[p].wire = static_cast<std::int16_t>(w);
    model.pulses[p].connection[1] = static_cast<std::int16_t>(w);
    model.pulses[p].connection[2] = static_cast<std::int16_t>(w);
  }
  model.pulses[first_new_pulse].connection[1] = static_cast<std::int16_t>(c1);
  model.pulses[pulse_count].connection[2] = static_cast<std::int16_t>(c2);

  // Point a: end one, or one segment into the joined wire, or the image of
  // the wire's second point in the ground plane.
  points[a] = to_point(end1);
  int i1 = a;
  if (c1 != 0) {
    const int j = std::abs(c1);
    const Wire& other = model.wires[j];
    Real t = (c1 > 0 ? 1.0f : -1.0f) * other.segment_length;
    points[a].x = points[a].x - other.dir_x * t;
    points[a].y = points[a].y - other.dir_y * t;
    if (c1 == -w) t = -t;
    points[a].z = points[a].z - other.dir_z * t;
    i1 = a + 1;
  }

  const int b = 2 * w + pulse_count;
  for (int i = a + 1; i <= b; ++i) {
    const Real k = static_cast<Real>(i - i1);
    points[i].x = (k * dx) / segment_count + end1.x;
    points[i].y = (k * dy) / segment_count + end1.y;
    points[i].z = (k * dz) / segment_count + end1.z;
  }

  if (c2 != 0) {
    const int j = std::abs(c2);
    const Wire& other = model.wires[j];
    Real t = (c2 > 0 ? 1.0f : -1.0f) * other.segment_length;
    points[b].x = points[b - 1].x + other.dir_x * t;
    points[b].y = points[b - 1].y + other.dir_y * t;
    if (c2 == -w) t = -t;
    points[b].z = points[b - 1].z + other.dir_z * t;
  }
  return true;
}

void replace_free_codes(Model& model) {
  for (int p = 1; p <= model.pulse_count; ++p) {
    Pulse& pulse = model.pulses[p];
    if (pulse.connection[1] == 0) pulse.connection[1] = pulse.wire;
    if (pulse.connection[2] == 0) pulse.connection[2] = pulse.wire;
  }
}

}  // namespace vorelix::analyzer
