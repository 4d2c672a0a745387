/*
 * Turns the figures of one pattern file into a fixed-width text table or a JSON object.
 * file_figures runs figures::pattern_figures on the total and on both polarization components and
 * notes whether each has any gain above -999 dB. The FileFigures keeps pointers to the PatternFile
 * and its components, so the file must outlive it. figure_table and figure_json both print the
 * components in the order total, theta, phi. Both take the scale from the file's kind: 'D' means
 * dBi, any other kind means relative decibels with fields in V/m.
 */
#include "patview/figure_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace vorelix::patview {

namespace {

using figures::Coverage;
using figures::HalfPowerPoints;
using figures::PatternFigures;

std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string s = buffer;
  // Rounding a small negative number leaves a minus sign on zero: -0.001 at 2 decimals gives
  // "-0.00", written "0.00".
  if (s == "-0.00" || s == "-0.0" || s == "-0") s.erase(0, 1);
  return s;
}

std::string field_text(double v_per_m) {
  char buffer[64];
  // Scientific notation with 5 significant digits: 0.0012346 gives "1.2346E-03".
  std::snprintf(buffer, sizeof buffer, "%.4E", v_per_m);
  return buffer;
}

std::string direction_text(const figures::Direction& d) {
  return "zenith " + angle_text(d.zenith_deg) + ", azimuth " + angle_text(d.azimuth_deg);
}

double turn(double degrees) {
  // fmod keeps the sign of degrees, so -90 stays -90 until this line makes it 270; results lie in
  // [0, 360).
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360;
  return a;
}

// A point of the elevation cut: its angle is the zenith angle on the
// maximum's azimuth, and runs on across the zenith (below 0) or the nadir
// (above 180) onto the opposite azimuth.
std::string elevation_point(double cut_deg, double azimuth) {
  // remainder brings the angle into -180 to 180. A cut at 200 gives -160, which reads as zenith
  // 160 on the opposite azimuth; -10 reads as zenith 10 on the opposite azimuth.
  const double s = std::remainder(cut_deg, 360.0);
  if (s >= 0 && s <= 180) return "zenith " + angle_text(s) + " at azimuth " + angle_text(azimuth);
  return "zenith " + angle_text(std::fabs(s)) + " at azimuth " + angle_text(turn(azimuth + 180));
}

std::string beam_text(const std::optional<HalfPowerPoints>& beam, bool elevation,
                      const figures::Direction& max) {
  if (!beam) return "not closed within the file's grid";
  std::string text = angle_text(beam->width_deg()) + " degrees (";
  if (elevation) {
    text += "from " + elevation_point(beam->low_deg, max.azimuth_deg) + " to " +
            elevation_point(beam->high_deg, max.azimuth_deg);
  } else {
    // Both limits are wrapped into 0 to 360, so a beam across azimuth 0 prints a low limit above
    // its high one: -10 to 10 becomes "azimuth 350 to 10".
    text += "azimuth " + angle_text(turn(beam->low_deg)) + " to " +
            angle_text(turn(beam->high_deg)) + " at zenith " + angle_text(max.zenith_deg);
  }
  return text + ")";
}

const char* coverage_name(Coverage c) {
  switch (c) {
    case Coverage::whole_sphere:
      return "whole sphere";
    case Coverage::upper_half_space:
      return "upper half-space";
    case Coverage::part_of_sphere:
      return "part of the sphere";
    case Coverage::one_azimuth:
      return "one elevation cut";
    case Coverage::one_zenith:
      return "one azimuth cut";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

ComponentFigures component_figures(const Component& c, const figures::FigureOptions& options) {
  // A gain of -999 dB or less means no field, so a component with only such gains counts as not
  // radiating; its figures are still computed.
  const bool radiates =
      std::any_of(c.grid.gain_db.begin(), c.grid.gain_db.end(), [](double g) { return g > -999; });
  return {&c, figures::pattern_figures(c.grid, options), radiates};
}

const char* component_title(const char* name) {
  if (std::string(name) == "theta") return "theta component (vertical polarization)";
  if (std::string(name) == "phi") return "phi component (horizontal polarization)";
  return "total";
}

void table_block(std::ostringstream& out, const ComponentFigures& c, bool dbi) {
  const PatternFigures& f = c.figures;
  out << component_title(c.component->name) << "\n";
  if (!c.radiates) {
    out << "  no field in this component (every gain -999 dB)\n";
    return;
  }
  auto line = [&out](const char* label, const std::string& value) {
    std::string l = std::string("  ") + label;
    // Labels are padded (or cut) to 24 characters so the values line up in one column.
    l.resize(24, ' ');
    out << l << value << "\n";
  };
  std::string max = db_text(f.max_db) + (dbi ? " dBi" : " dB");
  // Kind V files also give the component's largest field in V/m next to its decibels.
  if (!dbi) max += " (" + field_text(c.component->max_field) + " V/m)";
  line("maximum", max + " at " + direction_text(f.max_direction));
  line("elevation beamwidth", beam_text(f.elevation_beam, true, f.max_direction));
  line("azimuth beamwidth", beam_text(f.azimuth_beam, false, f.max_direction));
  // The forward direction is printed only when it differs from the maximum's direction, compared
  // exactly.
  const std::string forward = f.front_direction.zenith_deg == f.max_direction.zenith_deg &&
                                      f.front_direction.azimuth_deg == f.max_direction.azimuth_deg
                                  ? ""
                                  : "; forward: " + direction_text(f.front_direction);
  // Without a front-to-back ratio the figures' back_note is printed in its place; front-to-rear
  // uses rear_note the same way.
  line("front-to-back", f.front_to_back_db ? db_text(*f.front_to_back_db) + " dB (back: " +
                                                 direction_text(f.back_direction) + forward + ")"
                                           : f.back_note);
  line("front-to-rear", f.front_to_rear_db
                            ? db_text(*f.front_to_rear_db) + " dB (largest rear gain at " +
                                  direction_text(f.rear_max_direction) + ")"
                            : f.rear_note);
  if (f.takeoff_deg)
    line("take-off angle", angle_text(*f.takeoff_deg) + " degrees above the horizon");
  // The same average is labeled a gain for dBi files and a power for relative ones.
  line(dbi ? "average gain" : "average power", coverage_text(f, dbi));
}

std::string json_string(const std::string& text) {
  std::string s = "\"";
  for (const char raw : text) {
    const auto ch = static_cast<unsigned char>(raw);
    if (ch == '"' || ch == '\\') {
      s += '\\';
      s += static_cast<char>(ch);
    } else if (ch < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
      s += buffer;
    } else {
      s += static_cast<char>(ch);
    }
  }
  return s + "\"";
}

std::string json_number(double value) {
  // JSON has no infinity or NaN, so such values are written as null.
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

std::string json_optional(const std::optional<double>& value) {
  return value ? json_number(*value) : "null";
}

void json_component(std::ostringstream& out, const ComponentFigures& c, bool dbi) {
  const PatternFigures& f = c.figures;
  out << "    " << json_string(c.component->name) << ": {";
  // A component with no field gets only "radiates": false, with no other keys.
  if (!c.radiates) {
    out << "\"radiates\": false}";
    return;
  }
  auto beam = [](const std::optional<HalfPowerPoints>& b) -> std::optional<double> {
    if (!b) return std::nullopt;
    return b->width_deg();
  };
  // A radiated fraction is written only for whole-sphere or upper-half-space coverage in a dBi
  // file; every other case writes null.
  const bool budget =
      f.coverage == Coverage::whole_sphere || f.coverage == Coverage::upper_half_space;
  // Some keys appear only for some files: the maximum field only for kind V, and each note only
  // when its ratio is absent.
  out << "\"radiates\": true"
      << ", \"max_db\": " << json_number(f.max_db)
      << (dbi ? "" : ", \"max_field_v_per_m\": " + json_number(c.component->max_field))
      << ", \"max_zenith_deg\": " << json_number(f.max_direction.zenith_deg)
      << ", \"max_azimuth_deg\": " << json_number(f.max_direction.azimuth_deg)
      << ", \"beamwidth_elevation_deg\": " << json_optional(beam(f.elevation_beam))
      << ", \"beamwidth_azimuth_deg\": " << json_optional(beam(f.azimuth_beam))
      << ", \"front_zenith_deg\": " << json_number(f.front_direction.zenith_deg)
      << ", \"front_azimuth_deg\": " << json_number(f.front_direction.azimuth_deg)
      << ", \"front_to_back_db\": " << json_optional(f.front_to_back_db)
      << (f.front_to_back_db ? "" : ", \"front_to_back_note\": " + json_string(f.back_note))
      << ", \"front_to_rear_db\": " << json_optional(f.front_to_rear_db)
      << (f.front_to_rear_db ? "" : ", \"front_to_rear_note\": " + json_string(f.rear_note))
      << ", \"takeoff_deg\": " << json_optional(f.takeoff_deg)
      << ", \"average_gain\": " << json_number(f.average_gain)
      << ", \"coverage\": " << json_string(coverage_name(f.coverage))
      << ", \"covered_sr\": " << json_number(f.covered_sr) << ", \"radiated_fraction\": "
      << (budget && dbi ? json_number(figures::radiated_fraction(f)) : "null") << "}";
}

std::string grid_text(const figures::PatternGrid& g) {
  auto range = [](const std::vector<double>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    // A single angle is written once with "1 angle". Otherwise the smallest and largest values are
    // written, whatever the order of the list.
    if (v.size() == 1) return angle_text(v[0]) + " (1 angle)";
    return angle_text(*lo) + " to " + angle_text(*hi) + " (" + std::to_string(v.size()) +
           " angles)";
  };
  return "zenith " + range(g.zenith_deg) + ", azimuth " + range(g.azimuth_deg);
}

}  // namespace

std::string angle_text(double degrees) {
  std::string s = fixed(degrees, 2);
  // Trailing zeros go, then a bare point: 45.50 gives "45.5", 90.00 gives "90" and 100.00 gives
  // "100", because the point stops the erasing.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string db_text(double db) { return fixed(db, 2); }

std::string coverage_text(const PatternFigures& f, bool dbi) {
  const std::string average = fixed(f.average_gain, 5);
  switch (f.coverage) {
    case Coverage::whole_sphere:
      // The power budget is stated only for dBi files, whose gains are relative to the input
      // power.
      return average + " over the whole sphere" +
             (dbi ? ": the radiated power is " + fixed(figures::radiated_fraction(f), 5) +
                        " of the input power"
                  : "");
    case Coverage::upper_half_space:
      return average + " over the upper half-space" +
             (dbi ? ": the power radiated into it is " + fixed(figures::radiated_fraction(f), 5) +
                        " of the input power"
                  : "");
    case Coverage::part_of_sphere:
      // A partial grid gives an average over the solid angle it covers, in steradians with 4
      // decimals.
      return average + " over the " + fixed(f.covered_sr, 4) +
             " sr the file covers (not the whole sphere: no power budget)";
    case Coverage::one_azimuth:
      return average + " along the one elevation cut, weighted by sin(zenith) (no power budget)";
    case Coverage::one_zenith:
      return average + " along the one azimuth cut (no power budget)";
  }
  return average;
}

FileFigures file_figures(const PatternFile& file, const figures::FigureOptions& options) {
  return {&file, component_figures(file.total, options), component_figures(file.theta, options),
          component_figures(file.phi, options)};
}

std::string figure_table(const FileFigures& ff) {
  const PatternFile& file = *ff.file;
  const bool dbi = file.kind == 'D';
  std::ostringstream out;
  // The count is taken from the total's gains; the components share its grid.
  const std::size_t n = file.total.grid.gain_db.size();
  out << "Pattern file " << file.name << ": "
      << (dbi ? "gains in dBi"
              : "field strength, figures in dB relative to the largest total field")
      << ", " << n << " directions\n";
  out << "  " << grid_text(file.total.grid) << "\n";
  // For kind V the header's power is labeled a power level, and the radial distance in metres
  // follows it.
  out << "  " << (dbi ? "input power " : "power level ")
      << fixed(static_cast<double>(file.power), 6) << " W";
  if (!dbi)
    out << ", radial distance " << fixed(static_cast<double>(file.radial_distance), 3) << " m";
  out << "\n";
  for (const ComponentFigures* c : {&ff.total, &ff.theta, &ff.phi}) {
    out << "\n";
    table_block(out, *c, dbi);
  }
  return out.str();
}

std::string figure_json(const FileFigures& ff) {
  const PatternFile& file = *ff.file;
  const bool dbi = file.kind == 'D';
  std::ostringstream out;
  // The JSON is written by hand, two-space indented, with the kind as its single letter.
  out << "{\n  \"file\": " << json_string(file.name) << ",\n  \"kind\": \"" << file.kind
      << "\",\n  \"scale\": \"" << (dbi ? "dBi" : "dB relative to the largest total field")
      << "\",\n  \"power_w\": " << json_number(static_cast<double>(file.power));
  if (!dbi)
    out << ",\n  \"radial_distance_m\": " << json_number(static_cast<double>(file.radial_distance));
  out << ",\n  \"directions\": " << file.total.grid.gain_db.size()
      << ",\n  \"zenith_count\": " << file.total.grid.zenith_count()
      << ",\n  \"azimuth_count\": " << file.total.grid.azimuth_count()
      << ",\n  \"components\": {\n";
  // Components are separated by a comma and newline, and none follows the last one, so the object
  // stays valid JSON.
  json_component(out, ff.total, dbi);
  out << ",\n";
  json_component(out, ff.theta, dbi);
  out << ",\n";
  json_component(out, ff.phi, dbi);
  out << "\n  }\n}\n";
  return out.str();
}

}  // namespace vorelix::patview
