#include "analyzer/driver/analyzer_program.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "analyzer/commands/current_command.h"
#include "analyzer/commands/near_field_command.h"
#include "analyzer/commands/pattern_command.h"
#include "analyzer/commands/solve_currents.h"
#include "analyzer/dialogues/environment.h"
#include "analyzer/dialogues/frequency.h"
#include "analyzer/dialogues/geometry.h"
#include "analyzer/dialogues/geometry_deck.h"
#include "analyzer/dialogues/loads.h"
#include "analyzer/dialogues/sources.h"
#include "analyzer/driver/problem_startup.h"
#include "analyzer/driver/report_channel.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"
#include "analyzer/solver/solution.h"
#include "common/exit_status.h"
#include "common/fatal_error.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

void print_banner(TextOut& report, const Constants& constants, const Clock& clock) {
  report.tab(20).text(constants.star_rule).text(constants.star_rule).end_line();
  report.tab(22).text("TESSARONE").end_line();
  report.tab(36).text("VORELIX").end_line();
  report.tab(24).text(clock.date()).tab(48).text(clock.time_of_day()).end_line();
  report.tab(20).text(constants.star_rule).text(constants.star_rule).end_line();
}

void print_menu(TextOut& screen, const Constants& constants) {
  screen.end_line();
  screen.text(constants.star_rule)
      .text("    VORELIX MENU    ")
      .text(constants.star_rule)
      .end_line();
  screen.text("   G - CHANGE GEOMETRY     C - COMPUTE/DISPLAY CURRENTS").end_line();
  screen.text("   E - CHANGE ENVIRONMENT  P - COMPUTE FAR-FIELD PATTERNS").end_line();
  screen.text("   X - CHANGE EXCITATION   N - COMPUTE NEAR-FIELDS").end_line();
  screen.text("   L - CHANGE LOADS").end_line();
  screen.text("   F - CHANGE FREQUENCY    Q - QUIT").end_line();
  screen.text(constants.star_rule).text(constants.star_rule).text(constants.star_rule).end_line();
}

// The quit sequence: a form feed for the printer, a blank line for the
// screen, then every file closed.  Throws FatalFileError when the report
// file's last writes or its close fail.
void quit_sequence(ReportChannel& channel, GeometryDeck& deck) {
  if (channel.out != nullptr) {
    if (channel.report_choice == 'P') {
      channel.out->text("\f").end_line();
    } else if (channel.report_choice == 'C') {
      channel.out->text(" ").end_line();
    }
  }
  deck.close();
  close_report_channel(channel);
}

// The model, its solution and what the dialogues remember, for one session.
struct SessionState {
  Model model;
  Solution solution;
  Session session;
};

// Whether currents that solve the model exist, solving first when they do
// not: C solves (and reports the source data) every time, P and N only when
// the currents are not valid.
bool currents_ready(AnalyzerIo& io, SessionState& state, const Constants& constants, bool always) {
  if (!always && state.session.solution_state == SolutionState::currents_valid) return true;
  return solve_currents(io, state.model, state.session, constants, state.solution) ==
         SolveStatus::solved;
}

// One menu command; returns false for Q.
bool run_command(const std::string& letter, AnalyzerIo& io, SessionState& state,
                 const Constants& constants, GeometryDeck& deck) {
  Model& model = state.model;
  Session& session = state.session;
  const Solution& solution = state.solution;
  if (letter == "F") {
    frequency_dialogue(io, model, session, constants);
  } else if (letter == "P") {
    if (currents_ready(io, state, constants, false)) {
      pattern_command(io, model, constants, solution);
    }
  } else if (letter == "X") {
    sources_dialogue(io, model, session, constants);
  } else if (letter == "E") {
    environment_command(io, model);
  } else if (letter == "G") {
    geometry_command(io, model, session, constants, deck);
  } else if (letter == "C") {
    if (currents_ready(io, state, constants, true)) {
      current_command(io, model, constants, solution);
    }
  } else if (letter == "L") {
    loads_dialogue(io, model, session);
  } else if (letter == "N") {
    if (currents_ready(io, state, constants, false)) {
      near_field_command(io, model, constants, solution);
    }
  } else if (letter == "Q") {
    return false;
  }
  return true;
}

}  // namespace

int run_analyzer(std::istream& in, std::ostream& out, ConsoleMode mode, const Clock& clock) {
  Console console(in, out, mode);
  ReportChannel channel;
  GeometryDeck deck;
  // The tables are large enough to keep off the stack.
  auto state = std::make_unique<SessionState>();
  int status = kExitNormal;

  console.set_colours();
  const Constants constants = make_constants();
  try {
    try {
      open_report_channel(console, channel);
      AnalyzerIo io{console, *channel.out, channel.report_choice, clock, report_file(channel)};
      print_banner(io.report, constants, clock);
      define_problem(io, state->model, state->session, constants, deck);
      for (;;) {
        print_menu(console.out(), constants);
        const std::string letter = ask_text(console, "   COMMAND ");
        if (!run_command(letter, io, *state, constants, deck)) break;
      }
    } catch (const EndOfInput&) {
      // End of the keyboard input: leave as after Q, but tell a script that
      // the session was cut off.
      status = kExitInputEnded;
    } catch (const QuitProgram&) {
    }
    quit_sequence(channel, deck);
  } catch (const FatalFileError& error) {
    deck.close();
    abandon_report_channel(channel);
    console.out().end_line().text(error.message).end_line();
    status = kExitFailure;
  }
  console.reset_colours();
  console.out().flush();
  return status;
}

}  // namespace vorelix::analyzer
