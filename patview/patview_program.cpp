#include "patview/patview_program.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/gnuplot.h"
#include "common/output_file.h"
#include "common/reserved_files.h"
#include "patview/figure_text.h"
#include "patview/pattern_file.h"
#include "patview/pattern_pictures.h"
#include "patview/patview_options.h"

namespace vorelix::patview {
using namespace common;

namespace {

// A picture may not replace the geometry deck, the printer spool, the
// pattern file it is drawn from, or the other picture.
void check_picture_names(const PatviewOptions& options) {
  std::vector<ReservedFile> reserved = {{kGeometryDeckFile, "the geometry deck"},
                                        {kPrinterSpoolFile, "the printer spool file"},
                                        {options.pattern_file, "the pattern file"}};
  auto check = [&](const char* option, const std::string& name) {
    if (name.empty()) return;
    if (const ReservedFile* file = reserved_file_reached(name, reserved)) {
      throw UsageError{std::string(option) + " " + name + " is " + std::string(file->role) +
                       ": give another name"};
    }
  };
  check("--picture", options.picture);
  reserved.push_back({options.picture, "the --picture file"});
  check("--cuts", options.cuts);
}

// Draws one picture and writes its bytes; nothing is left under the name
// when drawing or writing fails.
void picture(const std::string& option, const std::string& name, const FileFigures& figures,
             double floor_db, std::string (*draw)(const FileFigures&, double, PictureFormat)) {
  std::string bytes;
  try {
    bytes = draw(figures, floor_db, format_of(name));
  } catch (const GnuplotError& e) {
    throw FatalFileError{"cannot draw " + option + " " + name + ": " + e.message};
  }
  write_output_file(name, bytes);
}

}  // namespace

int run_patview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PatviewOptions options;
  try {
    options = parse_options(args);
    check_picture_names(options);
  } catch (const UsageError& e) {
    err << "patview: " << e.message << "\n" << kUsage << "\n";
    return kExitInputEnded;
  }
  if (options.help) {
    out << help_text() << std::flush;
    return out ? kExitNormal : kExitFailure;
  }
  try {
    const PatternFile file = read_pattern_file(options.pattern_file);
    const FileFigures figures = file_figures(file, {options.front});
    errno = 0;
    out << (options.json ? figure_json(figures) : figure_table(figures)) << std::flush;
    if (!out) {
      // The stream keeps no reason of its own; the failed write left it in errno.
      err << "patview: cannot write standard output: "
          << (errno != 0 ? std::strerror(errno) : "write failed") << "\n";
      return kExitFailure;
    }
    if (!options.picture.empty()) {
      picture("--picture", options.picture, figures, options.floor_db, draw_pattern_3d);
    }
    if (!options.cuts.empty()) {
      picture("--cuts", options.cuts, figures, options.floor_db, draw_pattern_cuts);
    }
  } catch (const FatalFileError& e) {
    err << "patview: " << e.message << "\n";
    return kExitFailure;
  }
  return kExitNormal;
}

}  // namespace vorelix::patview
