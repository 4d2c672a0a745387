/*
 * Runs a whole sweep: parse the arguments, check the output names, load the session model, check
 * the ports and open every output. It then computes the table, with a progress line on a terminal,
 * and writes the table, the Touchstone file, the summary and the picture in that order. Errors
 * reach run_sweep as SweepError or FatalFileError and become a message on err and an exit status.
 * Each output is committed as soon as its contents are written, so a later failure leaves the
 * earlier outputs written.
 */
#include "sweep/sweep_program.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <thread>

#include "analyzer/model/constants.h"
#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/output_file.h"
#include "session/session_model.h"
#include "sweep/frequency_sweep.h"
#include "sweep/sweep_error.h"
#include "sweep/sweep_options.h"
#include "sweep/sweep_plot.h"
#include "sweep/sweep_report.h"
#include "sweep/touchstone.h"

namespace vorelix::sweep {
using namespace analyzer;
using namespace common;

namespace {

// "sweep: 1234 of 5000 frequencies" rewritten in place while the workers
// run; the line is wiped when they are done.
class ProgressLine {
 public:
  // The thread starts in the constructor and rewrites the line every 200 ms until the destructor
  // stops and joins it.
  ProgressLine(std::ostream& err, std::size_t total, const std::atomic<std::size_t>& done)
      : thread_([&err, total, &done, this] {
          while (!finished_) {
            err << "\rsweep: " << done.load() << " of " << total << " frequencies" << std::flush;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
          }
          // "\r" returns to the line start and ESC [K erases to its end, so the summary starts on
          // a clean line.
          err << "\r\033[K" << std::flush;
        }) {}
  ~ProgressLine() {
    finished_ = true;
    thread_.join();
  }

 private:
  // Declared before thread_, so it is initialized before the thread starts reading it.
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

std::string lower_first(std::string message) {
  // Only an ASCII capital is lowered, so the message reads well after "sweep: " or a semicolon.
  if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z') message[0] += 'a' - 'A';
  return message;
}

std::string where_the_table_went(const OutputFile& csv) {
  return csv.is_standard_output() ? "standard output" : csv.name();
}

int sweep(const SweepOptions& options, std::ostream& err, bool err_is_terminal) {
  check_output_names(options);
  const Constants constants = make_constants();
  std::unique_ptr<Model> model;
  try {
    // A SessionError becomes a SweepError with the default exit status, 1.
    model = session::model_from_session(options.session, constants);
  } catch (const session::SessionError& error) {
    throw SweepError{error.message};
  }
  check_ports(options, *model);
  // Opened before the long computation, so that an unusable name is told at
  // once; nothing replaces an existing file before it is complete.
  OutputFile csv(options.csv.empty() ? "-" : options.csv);
  std::unique_ptr<OutputFile> plot;
  if (!options.plot.empty()) plot = std::make_unique<OutputFile>(options.plot);
  std::unique_ptr<OutputFile> touchstone;
  if (!options.touchstone.empty()) touchstone = std::make_unique<OutputFile>(options.touchstone);

  SweepTable table;
  {
    // The block destroys the progress line, joining its thread, before the summary or any message
    // uses err.
    std::atomic<std::size_t> done{0};
    std::unique_ptr<ProgressLine> progress;
    if (err_is_terminal)
      progress = std::make_unique<ProgressLine>(err, options.band.mhz.size(), done);
    // The last argument asks for the data the Touchstone file needs only when that file is wanted.
    table = sweep_frequencies(*model, constants, options.band.mhz, 0, &done,
                              options.pattern ? &*options.pattern : nullptr, touchstone != nullptr);
  }

  // The table is written whatever becomes of the picture: a picture that
  // cannot be drawn does not cost the numbers.
  std::string picture, picture_failure;
  if (plot) {
    const std::string title =
        "sweep of " + std::filesystem::path(options.session).filename().string() + ", " +
        options.band.text.front() + " to " + options.band.text.back() + " MHz";
    try {
      // The failure is kept rather than thrown, so the table and the Touchstone file are still
      // written.
      picture = draw_sweep_picture(options.band, table, options.z0, options.plot_format, title);
    } catch (const SweepError& error) {
      picture_failure = error.message;
    }
  }
  // Every text file of the system ends its lines with CR LF; the screen
  // (standard output) gets LF.
  write_csv(csv.stream(), options.band, table, options.z0,
            csv.is_standard_output() ? "\n" : "\r\n");
  csv.commit();
  if (touchstone) {
    write_touchstone(touchstone->stream(), options.band, table, options.z0, options.session,
                     touchstone->is_standard_output() ? "\n" : "\r\n");
    touchstone->commit();
  }
  write_summary(err, options.band, table, options.z0);
  if (plot) {
    if (!picture_failure.empty()) {
      // The plot output is released without a commit before the error is thrown.
      plot.reset();
      throw SweepError{picture_failure + "; no picture, the table was written to " +
                       where_the_table_went(csv)};
    }
    try {
      plot->write(picture);
      plot->commit();
    } catch (const FatalFileError& error) {
      throw SweepError{lower_first(error.message) + "; the table was written to " +
                       where_the_table_went(csv)};
    }
  }
  return kExitNormal;
}

}  // namespace

int run_sweep(const std::vector<std::string>& args, std::ostream& err, bool err_is_terminal) {
  try {
    const SweepOptions options = parse_options(args);
    if (options.help) {
      // Help goes through the output-file layer, so a failed write to standard output is reported
      // like any other.
      OutputFile out("-");
      out.write(help_text());
      out.commit();
      return kExitNormal;
    }
    return sweep(options, err, err_is_terminal);
  } catch (const SweepError& error) {
    err << "sweep: " << error.message << "\n";
    return error.exit_status;
  } catch (const FatalFileError& error) {
    err << "sweep: " << lower_first(error.message) << "\n";
    return kExitFailure;
  }
}

}  // namespace vorelix::sweep
