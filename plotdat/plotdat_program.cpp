/*
 * Runs plotdat from start to finish: parse the arguments, answer --help, or check the names, read
 * the data files, then draw and write the picture. Each failure goes to err with a "plotdat: "
 * prefix and its exit status: 2 for a usage error, common::kExitFailure for a refused name, an
 * unreadable file, mixed formats, or a gnuplot or write failure. Checks that need no file run
 * before any file is read. The picture is drawn fully in memory before write_output_file is
 * called.
 */
#include "plotdat/plotdat_program.h"

#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/file_names.h"
#include "common/gnuplot.h"
#include "common/output_file.h"
#include "common/reserved_files.h"
#include "plotdat/plot_data_file.h"
#include "plotdat/plot_picture.h"
#include "plotdat/plotdat_options.h"

namespace vorelix::plotdat {

namespace {

// The status for a wrong command line; the other statuses come from common/exit_status.h.
constexpr int kExitUsage = 2;

// The name as it can be shown on one line: control characters as "?".
std::string shown(std::string name) {
  for (char& c : name) {
    // Each character is tested as a one-character view, so every control byte becomes '?' and the
    // rest stay.
    if (common::has_control_character(std::string_view(&c, 1))) c = '?';
  }
  return name;
}

int draw(const PlotdatOptions& options, std::ostream& out, std::ostream& err) {
  for (const std::string& name : options.inputs) {
    // Names are refused before any file is opened, and the message shows them with control
    // characters replaced.
    if (common::has_control_character(name)) {
      err << "plotdat: " << shown(name)
          << ": a file name may not hold control characters (a line end, a tab, ...)\n";
      return common::kExitFailure;
    }
  }
  if (common::has_control_character(options.output)) {
    err << "plotdat: " << shown(options.output)
        << ": a picture name may not hold control characters (a line end, a tab, ...)\n";
    return common::kExitFailure;
  }
  // The picture may not replace the deck, the spool, or a file it is drawn from.
  std::vector<common::ReservedFile> reserved{{common::kGeometryDeckFile, "the geometry deck"},
                                             {common::kPrinterSpoolFile, "the printer spool file"}};
  for (const std::string& name : options.inputs)
    reserved.push_back({name, "a plot data file read"});
  // A picture sent to standard output overwrites no file, so it skips the reserved-name check.
  if (!common::names_standard_output(options.output)) {
    if (const common::ReservedFile* file =
            common::reserved_file_reached(options.output, reserved)) {
      err << "plotdat: " << options.output << " is " << file->role << ": give another name\n";
      return common::kExitFailure;
    }
  }
  std::vector<PlotData> files;
  try {
    for (const std::string& path : options.inputs) files.push_back(read_plot_data(path));
  } catch (const NotPlotData& e) {
    err << "plotdat: " << e.message << "\n";
    return common::kExitFailure;
  }
  bool mixed = false;
  for (const PlotData& data : files) {
    // Several files are mixed when any format differs from the first or any is format 2; a single
    // format-2 file still passes.
    mixed |= data.plot_format != files.front().plot_format || data.plot_format == 2;
  }
  if (files.size() > 1 && mixed) {
    err << "plotdat: several files can be drawn together only when all are of format 1 or all "
           "of format 3\n";
    return common::kExitFailure;
  }
  // The picture is drawn before anything is written, so a gnuplot failure leaves an existing
  // picture file untouched.
  std::string picture;
  try {
    picture = draw_picture(files, options);
  } catch (const common::GnuplotError& e) {
    err << "plotdat: cannot draw " << options.output << ": " << e.message << "\n";
    return common::kExitFailure;
  }
  try {
    common::write_output_file(options.output, picture);
  } catch (const common::FatalFileError& e) {
    err << "plotdat: " << e.message << "\n";
    return common::kExitFailure;
  }
  // A picture sent to standard output is not followed by its name.
  if (!common::names_standard_output(options.output)) out << options.output << "\n";
  return common::kExitNormal;
}

}  // namespace

// A UsageError prints the usage line and the message, then returns 2 before any file is checked.
int run_plotdat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PlotdatOptions options;
  try {
    options = parse_plotdat_options(args);
  } catch (const UsageError& e) {
    err << kUsage << "\nplotdat: " << e.message << " (plotdat --help explains the options)\n";
    return kExitUsage;
  }
  if (options.help) {
    out << plotdat_help();
    return common::kExitNormal;
  }
  return draw(options, out, err);
}

}  // namespace vorelix::plotdat
