/*
 * Reads the --pattern and --front options into a PatternRequest and a forward direction, refusing
 * bad text with a command-line error. The angles are accumulated in Real one step at a time. Each
 * is also kept as the double that its written text parses back to. The whole grid is then handed
 * to the figures library's check before any solve. parse_front needs the finished request, because
 * the direction must be one of its grid's angles.
 */
#include "sweep/pattern_request.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/file_names.h"
#include "common/free_format.h"
#include "common/question.h"
#include "sweep/band.h"
#include "sweep/sweep_error.h"

namespace vorelix::sweep {
using namespace analyzer;
using namespace common;

namespace {

// The pattern command's limit of an initial angle and an increment: angles
// are accumulated step by step, and this keeps them finite.
constexpr Real kMaxAngle = 360;
constexpr long kMaxCount = 32767;  // the count is a 16-bit answer

// Accepts an optional sign followed by at least one digit. Digits stop being added once the value
// passes kMaxCount, so a long digit string cannot overflow the long. For example, 999999 stops at
// 99999, and the caller then refuses it.
bool read_count(const std::string& item, long& count) {
  std::size_t digits = item.size();
  if (digits == 0) return false;
  std::size_t first = item[0] == '-' || item[0] == '+' ? 1 : 0;
  if (first == digits) return false;
  count = 0;
  for (std::size_t i = first; i < digits; ++i) {
    if (item[i] < '0' || item[i] > '9') return false;
    if (count <= kMaxCount) count = count * 10 + (item[i] - '0');
  }
  // A count of -0 becomes 0, which parse_pattern_request then treats as 1.
  if (item[0] == '-') count = -count;
  return true;
}

// The angles of one list, accumulated in single precision.
std::vector<Real> accumulate(Real start, Real step, long count) {
  std::vector<Real> angles;
  Real angle = start;
  for (long i = 0; i < count; ++i) {
    angles.push_back(angle);
    // Each angle is the previous angle plus the step, not start + i * step, so the rounding of
    // each addition carries into the following angles.
    angle = angle + step;
  }
  return angles;
}

// An angle as a reader of the written pattern gets it back.
double as_written(Real angle) {
  // The angle is formatted as a free-format number and parsed back, after trimming its padding, to
  // get the value the file's reader gets.
  const FreeNumber text = free_number(angle);
  std::string_view view = text.view();
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
  Real value = 0;
  parse_number(view, value);
  return static_cast<double>(value);
}

// A whole text that is a finite number, read as patview reads its --front.
bool read_degrees(const std::string& item, double& value) {
  if (item.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(item.c_str(), &end);
  // The whole text must be consumed, so trailing characters are refused. A value beyond the range
  // of double, infinity and NaN are refused too.
  return end == item.c_str() + item.size() && errno != ERANGE && std::isfinite(value);
}

}  // namespace

PatternRequest parse_pattern_request(std::string_view text) {
  const std::string shown = "--pattern " + common::shown_text(std::string(text)) + ": ";
  const std::vector<std::string> items = split_fields(text);
  Real value[6] = {};
  long count[6] = {};
  // Exactly six fields are needed. Positions 2 and 5, where i % 3 == 2, are the counts, and the
  // other four are the starts and steps.
  bool read = items.size() == 6;
  for (std::size_t i = 0; read && i < 6; ++i) {
    read = i % 3 == 2 ? read_count(items[i], count[i]) : parse_number(items[i], value[i]);
  }
  if (!read) {
    throw command_line_error(shown +
                             "want ZSTART,ZSTEP,ZCOUNT,ASTART,ASTEP,ACOUNT: zenith and azimuth "
                             "angles in degrees, initial angle, increment and number of angles "
                             "(e.g. 0,5,37,0,5,73)");
  }
  for (int i : {0, 1, 3, 4}) {
    if (std::fabs(value[i]) > kMaxAngle) {
      throw command_line_error(shown + "angles must lie from -360 to 360 degrees");
    }
  }
  for (int i : {2, 5}) {
    if (count[i] < 0) throw command_line_error(shown + "a number of angles cannot be negative");
    if (count[i] > kMaxCount) {
      throw command_line_error(shown + "a number of angles must be at most " +
                               std::to_string(kMaxCount));
    }
    if (count[i] == 0) count[i] = 1;  // as the pattern command takes it
  }
  // The product is taken after the counts are clamped, and at most 32767 * 32767 it still fits in
  // a 32-bit long.
  if (count[2] * count[5] > kMaxPatternDirections) {
    throw command_line_error(shown + std::to_string(count[2] * count[5]) +
                             " directions, more than " + std::to_string(kMaxPatternDirections) +
                             " (the whole sphere in 1 degree steps)");
  }
  PatternRequest request;
  request.zenith = accumulate(value[0], value[1], count[2]);
  request.azimuth = accumulate(value[3], value[4], count[5]);
  for (Real a : request.zenith) request.zenith_deg.push_back(as_written(a));
  for (Real a : request.azimuth) request.azimuth_deg.push_back(as_written(a));

  // A grid of the right size with zero gains lets the figures library judge the angles at the
  // command line, instead of at every frequency.
  figures::PatternGrid grid;
  grid.zenith_deg = request.zenith_deg;
  grid.azimuth_deg = request.azimuth_deg;
  grid.gain_db.assign(grid.zenith_deg.size() * grid.azimuth_deg.size(), 0);
  if (const auto problem = figures::grid_problem(grid)) {
    throw command_line_error(shown + "no pattern figures from this grid: " + *problem);
  }
  return request;
}

figures::Direction parse_front(std::string_view text, const PatternRequest& request) {
  const std::string shown = "--front " + common::shown_text(std::string(text)) + ": ";
  const std::vector<std::string> items = split_fields(text);
  double azimuth = 0, zenith = 0;
  if (items.size() != 2 || !read_degrees(items[0], azimuth) || !read_degrees(items[1], zenith) ||
      zenith < 0 || zenith > 180) {
    throw command_line_error(shown +
                             "give the forward direction as AZ,ZEN, the azimuth and the zenith "
                             "angle in degrees, the zenith angle from 0 to 180");
  }
  // The option gives the azimuth first, but Direction is built with the zenith first.
  const figures::Direction front{zenith, azimuth};
  // This grid has angles only; find_direction is given no gains.
  figures::PatternGrid grid;
  grid.zenith_deg = request.zenith_deg;
  grid.azimuth_deg = request.azimuth_deg;
  if (!figures::find_direction(grid, front)) {
    throw command_line_error(shown + "not a direction of the --pattern grid");
  }
  return front;
}

}  // namespace vorelix::sweep
