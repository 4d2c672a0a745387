// A fixture for running one menu command in-process: a model and solution,
// solved first as the driver solves for the command when `solve_first` is set,
// the answers from a string, the screen and the report channel on strings
// (the report a CR LF "disk file", or the console itself for 'C'), and a
// scratch directory for result files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/commands/solve_currents.h"
#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"
#include "analyzer/solver/solution.h"
#include "common/console.h"
#include "common/fatal_error.h"
#include "common/text_out.h"
#include "support/fixed_clock.h"
#include "support/test_support.h"

namespace vorelix::test_support {

class CommandTest : public ::testing::Test {
 protected:
  using Command = void (*)(analyzer::AnalyzerIo&, const analyzer::Model&,
                           const analyzer::Constants&, const analyzer::Solution&);

  void run_command(Command command, const std::string& input, char report_choice) {
    std::istringstream in(input);
    screen_.str("");
    report_.str("");
    common::Console console(in, screen_, common::ConsoleMode{});
    common::TextOut report_file(report_, "\r\n");
    common::TextOut& report = report_choice == 'C' ? console.out() : report_file;
    analyzer::AnalyzerIo io{console, report, report_choice, clock_};
    if (solve_first && analyzer::solve_currents(io, *model_, session_, constants_, *solution_) !=
                           analyzer::SolveStatus::solved) {
      return;
    }
    command(io, *model_, constants_, *solution_);
  }

  // Runs `command` on `input`, which names a result file that cannot be
  // created, and returns the message of the FatalFileError that ends it (a
  // failure and "" when it ends without one).
  std::string file_error(Command command, const std::string& input) {
    try {
      run_command(command, input, 'D');
    } catch (const common::FatalFileError& error) {
      return error.message;
    }
    ADD_FAILURE() << "no error";
    return "";
  }

  std::vector<std::string> report_lines() const { return split_lines(report_.str()); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> file_lines(const std::string& name) const {
    return split_lines(read_file(dir_ / name));
  }

  const analyzer::Constants constants_ = analyzer::make_constants();
  std::unique_ptr<analyzer::Model> model_ = std::make_unique<analyzer::Model>();
  std::unique_ptr<analyzer::Solution> solution_ = std::make_unique<analyzer::Solution>();
  analyzer::Session session_;
  bool solve_first = false;
  FixedClock clock_;
  ScratchDir dir_;
  std::ostringstream screen_;
  std::ostringstream report_;
};

}  // namespace vorelix::test_support
