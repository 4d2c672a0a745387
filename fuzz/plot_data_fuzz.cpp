// The plot data reader of plotdat, and the gnuplot script built from what it
// accepts.  Properties: no crash; an accepted file has a known format, the
// range line that format has, at least one curve and no empty curve, every
// number finite; the script's data files hold only numbers (and the blank
// lines that break a curve), so nothing of the file reaches gnuplot as code.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "plotdat/plot_data_file.h"
#include "plotdat/plot_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorelix;
  using namespace vorelix::plotdat;
  const std::string contents(reinterpret_cast<const char*>(data), size);
  PlotData plot;
  try {
    plot = parse_plot_data(contents, "FUZZ.DAT");
  } catch (const NotPlotData& e) {
    if (e.message.rfind("FUZZ.DAT", 0) != 0) {
      fuzz::property_failed("a refusal does not name the file", e.message);
    }
    return 0;
  }
  const std::size_t range_count = plot.plot_format == 1 ? 4 : plot.plot_format == 2 ? 6 : 0;
  if (plot.plot_format < 1 || plot.plot_format > 3 || plot.ranges.size() != range_count) {
    fuzz::property_failed("an accepted file has no known format and range line",
                          std::to_string(plot.plot_format));
  }
  if (plot.curves.empty()) fuzz::property_failed("an accepted file has no curve", contents);
  for (double r : plot.ranges) {
    if (!std::isfinite(r)) fuzz::property_failed("a range is not finite", contents);
  }
  for (const auto& curve : plot.curves) {
    if (curve.empty()) fuzz::property_failed("an accepted curve is empty", contents);
    for (const PlotPoint& p : curve) {
      if (!std::isfinite(p.abscissa) || !std::isfinite(p.ordinate)) {
        fuzz::property_failed("an accepted number is not finite", contents);
      }
    }
  }
  PlotdatOptions options;
  options.inputs = {"FUZZ.DAT"};
  options.output = "FUZZ.svg";
  const PictureScript script = picture_script({plot}, options);
  for (const std::string& file : script.data_files) {
    if (file.find_first_not_of("0123456789.eE+-NaN \n") != std::string::npos) {
      fuzz::property_failed("a data file holds more than numbers", file);
    }
  }
  return 0;
}
