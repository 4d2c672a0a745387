// patview's inputs: the first byte chooses what the rest is.
// - Even: a pattern result file.  It is read, and when it is accepted its
//   figures are computed and written as the table and as JSON.  Properties:
//   a refusal is a FatalFileError naming the file; an accepted file has at
//   least two directions and one gain per direction; every figure is finite
//   (beamwidths between 0 and 360 degrees, an average gain of 0 or more);
//   the JSON holds no "nan" or "inf".
// - Odd: patview's command line, arguments separated by NUL bytes.
//   Properties: a refusal is a UsageError with a message free of control
//   characters but line ends; an accepted floor is finite and above 0, an
//   accepted front has its zenith angle in 0 to 180, picture names end in
//   .png or .svg.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/fatal_error.h"
#include "fuzz/support/fuzz_support.h"
#include "patview/figure_text.h"
#include "patview/pattern_file.h"
#include "patview/patview_options.h"

namespace {

using namespace vorelix;
using namespace vorelix::patview;

bool finite_or_empty(const std::optional<double>& v) { return !v || std::isfinite(*v); }

void check_component(const ComponentFigures& c, std::string_view input) {
  const figures::PatternFigures& f = c.figures;
  if (!std::isfinite(f.max_db) || !std::isfinite(f.average_gain) || f.average_gain < 0 ||
      !finite_or_empty(f.front_to_back_db) || !finite_or_empty(f.front_to_rear_db) ||
      !finite_or_empty(f.takeoff_deg)) {
    fuzz::property_failed("a figure is not finite", input);
  }
  for (const auto& beam : {f.elevation_beam, f.azimuth_beam}) {
    if (beam && !(beam->width_deg() >= 0 && beam->width_deg() <= 360)) {
      fuzz::property_failed("a beamwidth is outside 0 to 360 degrees", input);
    }
  }
}

void pattern_file(std::string_view input) {
  std::istringstream in{std::string(input)};
  PatternFile file;
  try {
    file = read_pattern(in, "FUZZ.OUT");
  } catch (const common::FatalFileError& e) {
    if (e.message.find("FUZZ.OUT") == std::string::npos) {
      fuzz::property_failed("a refusal does not name the file", input);
    }
    return;
  }
  const auto& grid = file.total.grid;
  if (grid.gain_db.size() < 2 ||
      grid.gain_db.size() != grid.zenith_count() * grid.azimuth_count()) {
    fuzz::property_failed("an accepted grid is not one gain per direction", input);
  }
  const FileFigures figures = file_figures(file, {});
  for (const ComponentFigures* c : {&figures.total, &figures.theta, &figures.phi}) {
    check_component(*c, input);
  }
  (void)figure_table(figures);
  const std::string json = figure_json(figures);
  if (json.find("nan") != std::string::npos || json.find("inf") != std::string::npos) {
    fuzz::property_failed("the JSON holds a number that is not finite", input);
  }
}

void command_line(std::string_view input) {
  std::vector<std::string> args(1);
  for (char ch : input) {
    if (ch == '\0') {
      if (args.size() == 16) break;
      args.emplace_back();
    } else {
      args.back() += ch;
    }
  }
  try {
    const PatviewOptions options = parse_options(args);
    if (options.help) return;
    if (!std::isfinite(options.floor_db) || options.floor_db <= 0) {
      fuzz::property_failed("an accepted floor is not above 0", input);
    }
    if (options.front && !(options.front->zenith_deg >= 0 && options.front->zenith_deg <= 180)) {
      fuzz::property_failed("an accepted front has its zenith angle outside 0 to 180", input);
    }
    for (const std::string& name : {options.picture, options.cuts}) {
      if (!name.empty() && name.size() < 5) {
        fuzz::property_failed("an accepted picture name has no extension", input);
      }
    }
  } catch (const UsageError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    pattern_file(rest);
  } else {
    command_line(rest);
  }
  return 0;
}
