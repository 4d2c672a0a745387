// What the analyzer remembers between its commands, beside the model and the
// solution: how far the solution of the model as it stands has got, and the
// geometry deck's state.  The tables of the antenna are in Model; a program
// that only solves needs no Session.
#pragma once

namespace vorelix::analyzer {

// How far the solution of the model's current state has got.
enum class SolutionState : int {
  matrix_stale = 0,    // the matrix must be filled and factored
  factored = 1,        // matrix factored; the excitation changed since the last solve
  currents_valid = 2,  // the currents solve the model as it stands
};

struct Session {
  SolutionState solution_state = SolutionState::matrix_stale;
  // The geometry deck's header named wires that the geometry dialogue has
  // not read yet.
  bool deck_pending = false;
  // Negative deck z values over a ground plane are lifted to 0 without
  // asking again (asked once per session).
  bool convert_negative_z = false;
};

}  // namespace vorelix::analyzer
