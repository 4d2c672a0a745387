#include "patview/patview_program.h"

#include <ostream>

#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "patview/figure_text.h"
#include "patview/pattern_file.h"
#include "patview/patview_options.h"

namespace vorelix::patview {
using namespace common;

int run_patview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PatviewOptions options;
  try {
    options = parse_options(args);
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
    out << (options.json ? figure_json(figures) : figure_table(figures)) << std::flush;
    if (!out) {
      err << "patview: cannot write the figures to standard output\n";
      return kExitFailure;
    }
  } catch (const FatalFileError& e) {
    err << "patview: " << e.message << "\n";
    return kExitFailure;
  }
  return kExitNormal;
}

}  // namespace vorelix::patview
