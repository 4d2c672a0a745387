#include "sweep/sweep_program.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "analyzer/model/constants.h"
#include "sweep/frequency_sweep.h"
#include "sweep/output_file.h"
#include "sweep/session_model.h"
#include "sweep/sweep_error.h"
#include "sweep/sweep_options.h"
#include "sweep/sweep_plot.h"
#include "sweep/sweep_report.h"

namespace vorelix::sweep {
using namespace analyzer;

namespace {

// "sweep: 1234 of 5000 frequencies" rewritten in place while the workers
// run; the line is wiped when they are done.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, std::size_t total, const std::atomic<std::size_t>& done)
      : thread_([&err, total, &done, this] {
          while (!finished_) {
            err << "\rsweep: " << done.load() << " of " << total << " frequencies" << std::flush;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
          }
          err << "\r\033[K" << std::flush;
        }) {}
  ~ProgressLine() {
    finished_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

int sweep(const SweepOptions& options, std::ostream& out, std::ostream& err, bool err_is_terminal) {
  const Constants constants = make_constants();
  const std::unique_ptr<Model> model = model_from_session(options.session, constants);
  // Created before the long computation, so that an unusable name is told at once.
  std::unique_ptr<OutputFile> csv, plot;
  if (!options.csv.empty()) csv = std::make_unique<OutputFile>(options.csv);
  if (!options.plot.empty()) plot = std::make_unique<OutputFile>(options.plot);

  SweepTable table;
  {
    std::atomic<std::size_t> done{0};
    std::unique_ptr<ProgressLine> progress;
    if (err_is_terminal)
      progress = std::make_unique<ProgressLine>(err, options.band.mhz.size(), done);
    table = sweep_frequencies(*model, constants, options.band.mhz, 0, &done);
  }

  if (plot) {
    const std::string title =
        "sweep of " + std::filesystem::path(options.session).filename().string() + ", " +
        options.band.text.front() + " to " + options.band.text.back() + " MHz";
    plot->write(draw_sweep_picture(options.band, table, options.z0, options.plot_format, title));
  }
  if (csv) {
    // Every text file of the system ends its lines with CR LF.
    std::ostringstream text;
    write_csv(text, options.band, table, options.z0, "\r\n");
    csv->write(text.str());
    csv->commit();
  }
  if (plot) plot->commit();
  if (!csv) {
    write_csv(out, options.band, table, options.z0, "\n");
    out.flush();
  }
  write_summary(err, options.band, table, options.z0);
  return 0;
}

}  // namespace

int run_sweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool err_is_terminal) {
  try {
    const SweepOptions options = parse_options(args);
    if (options.help) {
      out << kUsage << "\n";
      return 0;
    }
    return sweep(options, out, err, err_is_terminal);
  } catch (const SweepError& error) {
    err << "sweep: " << error.message << "\n";
    return 1;
  }
}

}  // namespace vorelix::sweep
