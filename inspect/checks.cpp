/*
 * Measures a model against the limits in check_limits.h and returns warnings without changing or
 * refusing anything. Each check walks the wires by their 1-based numbers through wire_line, then
 * compares segment lengths, distances between wire pairs, shared end points, heights over the
 * ground, and the pulse numbers of sources and loads. The checks share no state, and run_checks
 * concatenates their lists in a fixed order, so one wire may collect findings from several checks.
 * End points are compared exactly, so only points typed identically form a junction.
 */
#include "inspect/checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "inspect/check_limits.h"
#include "inspect/wire_geometry.h"

namespace vorelix::inspect {

namespace {

// %.4g keeps four significant digits, so 0.0123456 prints as "0.01235"; 32 characters hold any
// double in that format.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// Exact equality with no tolerance: ends that differ only by rounding are not joined, and
// check_wire_pairs reports them as ends_not_joined instead.
bool same(Vec a, Vec b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// End 0 is end1; any other value gives end2.
Vec end_of(const WireLine& line, int end) { return end == 0 ? line.end1 : line.end2; }

// The wire's lowest pulse, or 0 when it has none.
int first_pulse_of(const Model& model, int w) {
  // Pulses are numbered from 1 to pulse_count, so slot 0 of the vector is never read.
  for (int p = 1; p <= model.pulse_count; ++p) {
    if (model.pulses[static_cast<std::size_t>(p)].wire == w) return p;
  }
  return 0;
}

// The distance from point p to segment q0-q1 and where it is closest (0 to 1).
Closest point_to_segment(Vec p, Vec q0, Vec q1) { return closest_points(p, p, q0, q1); }

}  // namespace

std::vector<Finding> check_segments(const Model& model) {
  std::vector<Finding> found;
  const double lambda = wavelength(model);
  for (int w = 1; w <= model.wire_count; ++w) {
    const WireLine line = wire_line(model, w);
    // The segment count is taken as typed: a fractional or negative count
    // makes segments that do not fit the wire.
    const double count = norm(line.end2 - line.end1) / line.segment_length;
    // The negated test also refuses a NaN count, since every comparison with NaN is false.
    // Example: a 1 m wire with 0.3 m segments gives 3.333, which is 0.333 from 3 and is reported.
    // The continue skips the length and radius tests, which assume segments that fit the wire.
    if (!(count >= 0.5) || std::abs(count - std::round(count)) > 1e-3) {
      found.push_back({"segment_count_not_whole", w, 0, 0, count, 1, "segments",
                       "the segment count is not a positive whole number"});
      continue;
    }
    // Example: 0.05 m segments at a 1 m wavelength give 0.05, between 2E-4 and 0.1, so nothing is
    // reported. Too long and too short exclude each other; the radius test below runs either way.
    const double in_wavelengths = line.segment_length / lambda;
    if (in_wavelengths > kLongSegmentWavelengths) {
      found.push_back({"segment_too_long", w, 0, 0, in_wavelengths, kLongSegmentWavelengths,
                       "wavelengths",
                       "segments longer than the pulse basis follows: use more segments"});
    } else if (in_wavelengths < kShortSegmentWavelengths) {
      found.push_back({"segment_too_short", w, 0, 0, in_wavelengths, kShortSegmentWavelengths,
                       "wavelengths",
                       "segments too short for single precision: use fewer segments"});
    }
    const double in_radii = line.segment_length / line.radius;
    if (in_radii < kMinSegmentRadii) {
      found.push_back({"segment_too_thick", w, 0, 0, in_radii, kMinSegmentRadii, "radii",
                       "segments not much longer than the wire is thick: the thin-wire "
                       "kernel no longer holds; use fewer segments or a thinner wire"});
    }
  }
  return found;
}

// Each unordered pair is visited once (b > a). The tests run in order: duplicate, collinear
// overlap, shared end, contact, and close ends. Each continue stops a pair at its first match, but
// the close-end loop can add up to four findings for one pair.
std::vector<Finding> check_wire_pairs(const Model& model) {
  std::vector<Finding> found;
  for (int a = 1; a <= model.wire_count; ++a) {
    const WireLine A = wire_line(model, a);
    for (int b = a + 1; b <= model.wire_count; ++b) {
      const WireLine B = wire_line(model, b);
      // Two wires are in contact when their axes come closer than the sum of their radii.
      const double radii = A.radius + B.radius;
      int shared = 0;
      for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) shared += same(end_of(A, i), end_of(B, j)) ? 1 : 0;
      }
      // Both ends shared means the same line, typed in either direction.
      if (shared == 2) {
        found.push_back({"duplicate_wire", b, a, 0, 0, radii, "m",
                         "wire " + std::to_string(b) + " repeats wire " + std::to_string(a)});
        continue;
      }
      const Vec da = A.end2 - A.end1, db = B.end2 - B.end1;
      const double la = norm(da), lb = norm(db);
      // The first term requires the sine of the angle between the wires to be at most 1E-6. The
      // second requires B.end1 to lie within the radii of A's line. t0 and t1 project B's ends
      // onto A's line in metres from A.end1, and the overlap is the part of [0, la] they cover.
      // Example: A runs from x = 0 to 2 and B from 1 to 3, so t0 = 1, t1 = 3, and the overlap is
      // min(2, 3) - max(0, 1) = 1 m.
      if (norm(cross(da, db)) <= 1e-6 * la * lb && norm(cross(B.end1 - A.end1, da)) / la < radii) {
        const double t0 = dot(B.end1 - A.end1, da) / la, t1 = dot(B.end2 - A.end1, da) / la;
        const double overlap = std::min(la, std::max(t0, t1)) - std::max(0.0, std::min(t0, t1));
        // Collinear wires meeting end to end overlap by 0, so they fall through to the junction
        // and contact tests.
        if (overlap > std::max(radii, 1e-6 * la)) {
          found.push_back({"overlapping_wires", b, a, 0, overlap, 0, "m",
                           "wires " + std::to_string(a) + " and " + std::to_string(b) +
                               " cover the same line for " + number(overlap) + " m"});
          continue;
        }
      }
      if (shared == 1) continue;  // a junction: straight wires meet only there
      const Closest closest = closest_points(A.end1, A.end2, B.end1, B.end2);
      if (closest.distance < radii) {
        bool told = false;
        // Tries each end of each wire against the other wire. An end within the radii of the other
        // wire, but farther than the radii from both of its ends, is a T typed without a split.
        // Only the first such end is reported; otherwise the contact is reported as a crossing.
        for (int side = 0; side < 2 && !told; ++side) {
          const WireLine& end_wire = side == 0 ? A : B;
          const WireLine& middle_wire = side == 0 ? B : A;
          for (int i = 0; i < 2 && !told; ++i) {
            const Vec end = end_of(end_wire, i);
            const Closest on = point_to_segment(end, middle_wire.end1, middle_wire.end2);
            if (on.distance >= radii) continue;
            const double from_ends =
                std::min(norm(end - middle_wire.end1), norm(end - middle_wire.end2));
            if (from_ends < radii) continue;
            const int e = side == 0 ? a : b, m = side == 0 ? b : a;
            found.push_back({"end_on_wire_middle", e, m, 0, on.distance, radii, "m",
                             "an end of wire " + std::to_string(e) +
                                 " lies on the middle of wire " + std::to_string(m) +
                                 ": not a junction; split wire " + std::to_string(m) +
                                 " there to join them"});
            told = true;
          }
        }
        if (!told) {
          found.push_back({"wires_cross", a, b, 0, closest.distance, radii, "m",
                           "wires " + std::to_string(a) + " and " + std::to_string(b) +
                               " cross or touch without a junction"});
        }
        continue;
      }
      // The limit is the shorter of the two segment lengths. gap > 0 leaves out shared ends, and a
      // pair of grounded ends is skipped because both already stand on the ground. Example: with
      // 0.1 m and 0.05 m segments, ends 0.03 m apart are reported against 0.05.
      const double near = std::min(A.segment_length, B.segment_length);
      for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
          if (A.grounded[static_cast<std::size_t>(i)] && B.grounded[static_cast<std::size_t>(j)])
            continue;
          const double gap = norm(end_of(A, i) - end_of(B, j));
          if (gap > 0 && gap < near) {
            found.push_back({"ends_not_joined", a, b, 0, gap, near, "m",
                             "ends of wires " + std::to_string(a) + " and " + std::to_string(b) +
                                 " are " + number(gap) +
                                 " m apart but not joined: type the same point to join them"});
          }
        }
      }
    }
  }
  return found;
}

std::vector<Finding> check_junctions(const Model& model) {
  std::vector<Finding> found;
  // Indexed by wire number; slot 0 stays empty.
  std::vector<WireLine> lines(static_cast<std::size_t>(model.wire_count) + 1);
  for (int w = 1; w <= model.wire_count; ++w)
    lines[static_cast<std::size_t>(w)] = wire_line(model, w);
  // Marks every end already counted in a junction, so each junction is reported once, from its
  // lowest-numbered wire w.
  std::vector<std::vector<bool>> seen(lines.size(), std::vector<bool>(2, false));
  for (int w = 1; w <= model.wire_count; ++w) {
    for (int i = 0; i < 2; ++i) {
      const WireLine& line = lines[static_cast<std::size_t>(w)];
      if (seen[static_cast<std::size_t>(w)][static_cast<std::size_t>(i)] ||
          line.grounded[static_cast<std::size_t>(i)])
        continue;
      const Vec point = end_of(line, i);
      std::vector<int> wires;
      // The scan starts at w itself, so wires[0] is w and wires[1] is the next wire at the point.
      // There is one entry per end, so a wire with both ends here counts twice. Ends of wires
      // before w need no scan: had they met here, this end would already be marked.
      for (int v = w; v <= model.wire_count; ++v) {
        for (int j = 0; j < 2; ++j) {
          const WireLine& other = lines[static_cast<std::size_t>(v)];
          if (other.grounded[static_cast<std::size_t>(j)] || !same(end_of(other, j), point))
            continue;
          seen[static_cast<std::size_t>(v)][static_cast<std::size_t>(j)] = true;
          wires.push_back(v);
        }
      }
      // A single end is a free end, not a junction.
      if (wires.size() < 2) continue;
      // The 1E300 start lets the first wire set both minima.
      double r_min = 1e300, r_max = 0, s_min = 1e300, s_max = 0;
      for (int v : wires) {
        const WireLine& other = lines[static_cast<std::size_t>(v)];
        r_min = std::min(r_min, other.radius);
        r_max = std::max(r_max, other.radius);
        s_min = std::min(s_min, other.segment_length);
        s_max = std::max(s_max, other.segment_length);
      }
      const int count = static_cast<int>(wires.size());
      // With a limit of 2, a junction of three ends gives value 3 against limit 2.
      if (count > kMaxJunctionWires) {
        found.push_back({"junction_many_wires", w, wires[1], 0, static_cast<double>(count),
                         kMaxJunctionWires, "wires",
                         std::to_string(count) +
                             " wires meet at one point: each later wire is "
                             "joined to wire " +
                             std::to_string(w) + " alone; check the currents there"});
      }
      // Example: radii of 1 mm and 20 mm give a ratio of 20, above the limit of 10.
      if (r_max / r_min > kMaxJunctionRadiusRatio) {
        found.push_back({"junction_radius_ratio", w, wires[1], 0, r_max / r_min,
                         kMaxJunctionRadiusRatio, "ratio",
                         "wires of very different radii meet at a junction"});
      }
      if (s_max / s_min > kMaxJunctionSegmentRatio) {
        found.push_back({"junction_segment_ratio", w, wires[1], 0, s_max / s_min,
                         kMaxJunctionSegmentRatio, "ratio",
                         "segments of very different lengths meet at a junction: make them "
                         "closer in length near the junction"});
      }
    }
  }
  return found;
}

std::vector<Finding> check_ground(const Model& model) {
  std::vector<Finding> found;
  // Over ground, every wire is tested in turn. Ends below z = 0 and wires lying in the plane are
  // reported first. Wires with a grounded end are then skipped, and the remaining wires are tested
  // for a low end.
  if (analyzer::over_ground(model)) {
    for (int w = 1; w <= model.wire_count; ++w) {
      const WireLine line = wire_line(model, w);
      const double length = norm(line.end2 - line.end1);
      const double lower = std::min(line.end1.z, line.end2.z);
      if (lower < 0) {
        found.push_back(
            {"below_ground", w, 0, 0, lower, 0, "m", "the wire reaches below the ground plane"});
        continue;
      }
      if (line.end1.z == 0 && line.end2.z == 0) {
        found.push_back({"in_ground_plane", w, 0, 0, 0, line.radius, "m",
                         "the wire lies in the ground plane: only its end one is grounded and "
                         "its image cancels it"});
        continue;
      }
      if (line.grounded[0] || line.grounded[1]) continue;
      // Picks the lower end, printed as 1 or 2 in the message.
      const int end = line.end1.z <= line.end2.z ? 0 : 1;
      // Example: a wire from z = 0.05 to 1.05, 1 m long, has slope 1 and rises. With 0.1 m
      // segments its lower end at 0.05 is below the limit and is reported with the wire's first
      // pulse. A level wire 1 mm up with a 2 mm radius falls to touches_ground instead.
      const bool rising = std::abs(line.end2.z - line.end1.z) / length >= kRisingSlope;
      const double near = kNearGroundSegments * line.segment_length;
      if (rising && lower < near) {
        found.push_back({"end_near_ground", w, 0, first_pulse_of(model, w), lower, near, "m",
                         "end " + std::to_string(end + 1) + " is " + number(lower) +
                             " m above the ground but not on it: give it z = 0 to ground it"});
      } else if (lower < line.radius) {
        found.push_back({"touches_ground", w, 0, 0, lower, line.radius, "m",
                         "the wire is lower than its radius above the ground"});
      }
    }
    return found;
  }
  // Free space: an unjoined end at z = 0 of a wire rising from that plane,
  // with the whole antenna above it, is a monopole whose ground is missing.
  bool all_above = true;
  for (int w = 1; w <= model.wire_count; ++w) {
    const WireLine line = wire_line(model, w);
    if (line.end1.z < 0 || line.end2.z < 0) all_above = false;
  }
  // An end below z = 0 means the antenna straddles that plane, so a missing ground is not
  // suspected.
  if (!all_above) return found;
  for (int w = 1; w <= model.wire_count; ++w) {
    const WireLine line = wire_line(model, w);
    for (int i = 0; i < 2; ++i) {
      const Vec end = end_of(line, i), other = end_of(line, 1 - i);
      // Only an unjoined end at z = 0 whose other end is above the plane counts; a wire lying in
      // the plane does not.
      if (end.z == 0 && other.z > 0 && !line.joined[static_cast<std::size_t>(i)]) {
        found.push_back({"ground_in_free_space", w, 0, 0, 0, 0, "m",
                         "end " + std::to_string(i + 1) +
                             " is at z = 0 but the antenna is in free space: a ground plane "
                             "was probably meant (environment -1)"});
      }
    }
  }
  return found;
}

std::vector<Finding> check_excitation(const Model& model) {
  std::vector<Finding> found;
  const int pulses = model.pulse_count;
  std::map<long, int> source_on;
  for (int i = 1; i <= model.source_count; ++i) {
    // Pulse numbers are stored as floating point and rounded to the nearest integer. A number
    // outside 1 to pulse_count is reported with the pulse count as its limit.
    const long p = std::lround(model.sources[static_cast<std::size_t>(i)].pulse);
    if (p < 1 || p > pulses) {
      found.push_back({"source_no_pulse", 0, 0, static_cast<int>(p), static_cast<double>(p),
                       static_cast<double>(pulses), "pulse",
                       "source " + std::to_string(i) + " is on a pulse that does not exist"});
      continue;
    }
    // source_on keeps the first source on each pulse. A later source on the same pulse fails the
    // emplace and is reported with that first source, it->second.
    const auto [it, fresh] = source_on.emplace(p, i);
    if (!fresh) {
      found.push_back({"sources_same_pulse", model.pulses[static_cast<std::size_t>(p)].wire, 0,
                       static_cast<int>(p), 2, 1, "sources",
                       "sources " + std::to_string(it->second) + " and " + std::to_string(i) +
                           " are on the same pulse"});
    }
  }
  std::map<long, int> load_on;
  for (int i = 1; i <= model.load_count; ++i) {
    const long p = std::lround(model.loads[static_cast<std::size_t>(i)].pulse);
    if (p < 1 || p > pulses) {
      found.push_back({"load_no_pulse", 0, 0, static_cast<int>(p), static_cast<double>(p),
                       static_cast<double>(pulses), "pulse",
                       "load " + std::to_string(i) + " is on a pulse that does not exist"});
      continue;
    }
    // Only the first load on a pulse is kept; further loads on the same pulse are neither kept nor
    // reported.
    load_on.emplace(p, i);
  }
  auto same_load = [&model](int i, int j) {
    const analyzer::Load& x = model.loads[static_cast<std::size_t>(i)];
    const analyzer::Load& y = model.loads[static_cast<std::size_t>(j)];
    // Loads count as the same only when order and coefficient are exactly equal.
    return x.order == y.order && x.coefficient == y.coefficient;
  };
  for (int w = 1; w <= model.wire_count; ++w) {
    std::vector<int> loads;
    int wire_pulses = 0;
    for (int p = 1; p <= pulses; ++p) {
      if (model.pulses[static_cast<std::size_t>(p)].wire != w) continue;
      ++wire_pulses;
      const auto it = load_on.find(p);
      if (it != load_on.end()) loads.push_back(it->second);
    }
    // A wire needs at least two pulses, each carrying a load. Example: three pulses with equal
    // loads give value 3, and the message says their sum is 3 times the typed value.
    if (wire_pulses < 2 || static_cast<int>(loads.size()) != wire_pulses) continue;
    if (std::all_of(loads.begin(), loads.end(),
                    [&](int i) { return same_load(i, loads.front()); })) {
      found.push_back({"distributed_load", w, 0, 0, static_cast<double>(wire_pulses),
                       static_cast<double>(wire_pulses), "pulses",
                       "the same load on every pulse of the wire: probably meant as a load "
                       "spread along it; each pulse's load is a lumped load, and their sum "
                       "is " +
                           std::to_string(wire_pulses) + " times the value typed"});
    }
  }
  return found;
}

std::vector<Finding> run_checks(const Model& model) {
  std::vector<Finding> all;
  // The findings come out grouped by check in this order, and within each check in wire order.
  for (auto* check :
       {&check_segments, &check_wire_pairs, &check_junctions, &check_ground, &check_excitation}) {
    std::vector<Finding> found = check(model);
    all.insert(all.end(), found.begin(), found.end());
  }
  return all;
}

}  // namespace vorelix::inspect
