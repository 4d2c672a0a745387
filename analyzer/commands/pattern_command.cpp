/*
 * Computes a far-field pattern over a grid of zenith and azimuth angles, either as gain in dB
 * (kind D) or as field strength in V/m (kind V). The pattern goes to the report and, when asked,
 * to a pattern result file. After the power check it builds a gain scale with gain_pattern;
 * choosing V replaces it with field_pattern from the chosen power level and radial distance. It
 * then asks the two angle ranges and the file, writes the file header and the report heading, and
 * builds the lists of angles. compute_and_write_rows then computes and writes each direction by
 * index. PatternSettings carries the scale and the ranges to the writers.
 */
#include "analyzer/commands/pattern_command.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/commands/power_level.h"
#include "analyzer/commands/result_file.h"
#include "analyzer/dialogues/entry_ranges.h"
#include "analyzer/fields/far_field.h"
#include "analyzer/fields/pattern_rows.h"
#include "analyzer/fields/row_blocks.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// Bounds the magnitude of an entered start and step, not the angles they reach.
constexpr Real kMaxAngle = 360;
// Below it the field at 1 metre divided by the distance could overflow.
constexpr Real kMinRadialDistance = 0.001f;

// count starts at 0 here, unlike GridAxis; ask_angles turns an entry of 0 into 1.
struct AngleRange {
  Real start = 0;
  Real step = 0;
  std::int16_t count = 0;
};

struct PatternSettings {
  PatternScale scale;
  AngleRange zenith;
  AngleRange azimuth;
};

// Asks until the count is not negative and start and step lie within 360 in magnitude; the last
// angle is not checked, so start 0, step 360, count 3 gives 0, 360 and 720.
AngleRange ask_angles(AnalyzerIo& io, std::string_view prompt) {
  AngleRange range;
  for (;;) {
    ask(io.console, prompt,
        {real_item(range.start), real_item(range.step), integer_item(range.count)});
    if (range.count < 0) {
      io.console.out().text("NUMBER OF ANGLES CANNOT BE NEGATIVE").end_line();
    } else if (std::fabs(range.start) > kMaxAngle || std::fabs(range.step) > kMaxAngle) {
      // Angles are accumulated step by step: this keeps them finite.
      io.console.out().text("ANGLES MUST LIE FROM -360 TO 360 DEGREES").end_line();
    } else {
      break;
    }
  }
  // After this the count is at least 1, which the index arithmetic of pattern_command relies on.
  if (range.count == 0) range.count = 1;
  if (io.echo()) {
    io.report.text(prompt)
        .text(": ")
        .number(range.start)
        .text(",")
        .number(range.step)
        .text(",")
        .integer(range.count)
        .end_line();
  }
  return range;
}

// The D heading has two angle columns and three dB columns. The V heading adds a radial-distance
// line when the distance is positive, plus the power level as total_power times field_scale
// squared; e.g. 10 W and a field_scale of 2 show 40 W.
void write_heading(AnalyzerIo& io, const Constants& constants, const PatternSettings& s,
                   Real total_power) {
  TextOut& r = io.report;
  r.text(constants.star_rule).text("    PATTERN DATA    ").text(constants.star_rule).end_line();
  if (s.scale.kind == 'D') {
    r.text("ZENITH")
        .zone()
        .text("AZIMUTH")
        .zone()
        .text("VERTICAL")
        .zone()
        .text("HORIZONTAL")
        .zone()
        .text("TOTAL")
        .end_line();
    r.text(" ANGLE")
        .zone()
        .text(" ANGLE")
        .zone()
        .text("PATTERN (DB)")
        .zone()
        .text("PATTERN (DB)")
        .zone()
        .text("PATTERN (DB)")
        .end_line();
    return;
  }
  if (s.scale.radial_distance > 0) {
    r.tab(15).text("RADIAL DISTANCE = ").number(s.scale.radial_distance).text(" METERS").end_line();
  }
  r.tab(15)
      .text("POWER LEVEL = ")
      .number(total_power * s.scale.field_scale * s.scale.field_scale)
      .text(" WATTS")
      .end_line();
  r.text("ZENITH   AZIMUTH")
      .zone()
      .text("     E(THETA)     ")
      .zone()
      .text("     E(PHI)")
      .end_line();
  r.text(" ANGLE    ANGLE")
      .zone()
      .text(" MAG(V/M)    PHASE(DEG)")
      .zone()
      .text(" MAG(V/M)    PHASE(DEG)")
      .end_line();
}

// D rows print the row's preformatted texts to both the report and the file. V rows print the
// accumulated angles, magnitudes and phases through fixed masks in the report, while the file gets
// the plain numbers.
void write_direction(AnalyzerIo& io, TextOut* file, const PatternSettings& s,
                     const PatternRow& row) {
  TextOut& r = io.report;
  const Real theta = row.theta;
  const Real phi = row.phi;
  if (s.scale.kind == 'D') {
    r.number(row.theta_text)
        .tab(15)
        .number(row.phi_text)
        .tab(29)
        .number(row.db_v_text)
        .tab(43)
        .number(row.db_h_text)
        .tab(57)
        .number(row.db_t_text)
        .end_line();
    if (file) {
      file->number(row.theta_text)
          .text(",")
          .number(row.phi_text)
          .text(",")
          .number(row.db_v_text)
          .text(",")
          .number(row.db_h_text)
          .text(",")
          .number(row.db_t_text)
          .end_line();
    }
    return;
  }
  r.masked("###.##    ", theta)
      .masked("###.##    ", phi)
      .masked("       ##.###^^^^", row.mag_theta)
      .masked("   ###.##   ", row.m_theta.phase)
      .masked("       ##.###^^^^", row.mag_phi)
      .masked("   ###.##", row.m_phi.phase)
      .end_line();
  if (file) {
    file->number(theta)
        .text(",")
        .number(phi)
        .text(",")
        .number(row.mag_theta)
        .text(",")
        .number(row.m_theta.phase)
        .text(",")
        .number(row.mag_phi)
        .text(",")
        .number(row.m_phi.phase)
        .end_line();
  }
}

}  // namespace

void pattern_command(AnalyzerIo& io, const Model& model, const Constants& constants,
                     const Solution& solution) {
  const Real total_power = solution.total_power;
  // Gains and fields are normalized to the input power.
  if (!total_power_usable(io, total_power, "PATTERN")) return;
  // Stays the input power in D mode, where it is still written to the file header.
  Real power_level = total_power;

  io.report.text(" ").end_line();
  io.report.text(constants.star_rule)
      .text("     FAR FIELD      ")
      .text(constants.star_rule)
      .end_line();
  io.report.text(" ").end_line();

  PatternSettings s;
  s.scale = gain_pattern(total_power);
  // Answering D keeps the gain scale already built from total_power.
  if (ask_one_of(io.console, "CALCULATE PATTERN IN DBI OR VOLTS/METER (D/V)", "DV") == 'V') {
    io.console.out()
        .end_line()
        .text("PRESENT POWER LEVEL =  ")
        .number(total_power)
        .text(" WATTS")
        .end_line();
    power_level =
        ask_power_level_changes(io, power_level, total_power, {"NEW POWER LEVEL = ", false});
    io.console.out().end_line();
    Real radial_distance = 0;
    for (;;) {
      // A negative distance counts as 0; 0 or at least kMinRadialDistance is accepted, so 0.0005
      // is asked again.
      radial_distance = ask_real(io.console, "RADIAL DISTANCE (METERS) ");
      if (radial_distance < 0) radial_distance = 0;
      if (radial_distance == 0 || radial_distance >= kMinRadialDistance) break;
      io.console.out().text("RADIAL DISTANCE MUST BE 0 OR AT LEAST .001 METERS").end_line();
    }
    s.scale = field_pattern(total_power, power_level, radial_distance);
  }
  s.zenith = ask_angles(io, "ZENITH ANGLE : INITIAL,INCREMENT,NUMBER");
  s.azimuth = ask_angles(io, "AZIMUTH ANGLE: INITIAL,INCREMENT,NUMBER");
  io.report.text(" ").end_line();

  std::unique_ptr<ResultFile> result_file;
  TextOut* file = nullptr;
  if (ask_yes_no(io.console, "FILE PATTERN (Y/N)")) {
    io.report.text(" ").end_line();
    result_file = std::make_unique<ResultFile>(io, ResultFileQuestion{"FILENAME (NAME.OUT)"});
    file = &result_file->out();
    // The count of directions can exceed 16 bits (181 x 361 for a full sphere).
    const std::int32_t directions = std::int32_t(s.zenith.count) * std::int32_t(s.azimuth.count);
    // Header line: number of directions, power level, and the kind letter D or V.
    file->integer(directions)
        .text(",")
        .number(power_level)
        .text(",")
        .text(std::string_view(&s.scale.kind, 1))
        .end_line();
  }

  io.report.text(" ").end_line();
  write_heading(io, constants, s, total_power);
  // A V file gets the radial distance on a line of its own, between the header and the first
  // direction.
  if (file && s.scale.kind == 'V') file->number(s.scale.radial_distance).end_line();

  // Angles are accumulated by repeated single-precision addition and written
  // as accumulated: zenith fastest, restarting at each azimuth.
  std::vector<Real> zeniths;
  // Each angle is the previous one plus step, not start plus j times step, so rounding builds up
  // along the list.
  Real theta = s.zenith.start;
  for (int j = 0; j < s.zenith.count; ++j) {
    zeniths.push_back(theta);
    theta = theta + s.zenith.step;
  }
  std::vector<Real> azimuths;
  Real phi = s.azimuth.start;
  for (int i = 0; i < s.azimuth.count; ++i) {
    azimuths.push_back(phi);
    phi = phi + s.azimuth.step;
  }
  // At least 1, since ask_angles never returns a count below 1, so the modulo and division below
  // are defined.
  const std::int64_t per_azimuth = s.zenith.count > 0 ? s.zenith.count : 0;
  const std::int64_t directions = per_azimuth * static_cast<std::int64_t>(azimuths.size());
  // The sources are computed once and shared by every direction.
  const FarFieldSources sources = far_field_sources(model, constants);
  // Zenith runs fastest: with 3 zeniths, index 7 takes zeniths[7 % 3] = zeniths[1] and azimuths[7
  // / 3] = azimuths[2].
  auto compute = [&](std::int64_t index) {
    return pattern_row(model, constants, solution, sources, s.scale,
                       zeniths[static_cast<std::size_t>(index % per_azimuth)],
                       azimuths[static_cast<std::size_t>(index / per_azimuth)]);
  };
  auto write = [&](const PatternRow& row) { write_direction(io, file, s, row); };
  compute_and_write_rows<PatternRow>(directions, row_thread_count(), compute, write);

  // Closed after the last direction so a failed final write is caught.
  if (result_file) result_file->close();
}

}  // namespace vorelix::analyzer
