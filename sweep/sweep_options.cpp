#include "sweep/sweep_options.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "sweep/sweep_error.h"

namespace vorelix::sweep {

namespace {

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() > tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SweepOptions parse_options(const std::vector<std::string>& args) {
  SweepOptions options;
  std::set<std::string> seen;
  std::string z0_text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      return options;
    }
    if (name != "--session" && name != "--band" && name != "--z0" && name != "--csv" &&
        name != "--plot") {
      throw SweepError{"unknown argument " + name + "\n" + kUsage};
    }
    if (!seen.insert(name).second) throw SweepError{name + " given twice"};
    if (i + 1 >= args.size()) throw SweepError{name + " wants a value\n" + kUsage};
    const std::string& value = args[++i];
    if (name == "--session") options.session = value;
    if (name == "--band") options.band_text = value;
    if (name == "--z0") z0_text = value;
    if (name == "--csv") options.csv = value;
    if (name == "--plot") options.plot = value;
  }
  if (options.session.empty()) throw SweepError{"no --session FILE\n" + std::string(kUsage)};
  if (options.band_text.empty()) {
    throw SweepError{"no --band START,STOP,STEP\n" + std::string(kUsage)};
  }
  if (seen.count("--z0") != 0) {
    char* end = nullptr;
    options.z0 = std::strtod(z0_text.c_str(), &end);
    if (end != z0_text.c_str() + z0_text.size() || !std::isfinite(options.z0) || options.z0 <= 0) {
      throw SweepError{"--z0 " + z0_text + ": the line impedance must be a number above 0 ohms"};
    }
  }
  if (!options.plot.empty()) {
    if (ends_with(options.plot, ".png")) {
      options.plot_format = PlotFormat::png;
    } else if (ends_with(options.plot, ".svg")) {
      options.plot_format = PlotFormat::svg;
    } else {
      throw SweepError{"--plot " + options.plot + ": the name must end in .png or .svg"};
    }
  }
  options.band = parse_band(options.band_text);
  return options;
}

}  // namespace vorelix::sweep
