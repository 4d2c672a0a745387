// The problem-definition dialogues driven from a string: the values they
// store and their effect on the session's solution_state.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "analyzer/dialogues/environment.h"
#include "analyzer/dialogues/frequency.h"
#include "analyzer/dialogues/geometry.h"
#include "analyzer/dialogues/geometry_deck.h"
#include "analyzer/dialogues/loads.h"
#include "analyzer/dialogues/sources.h"
#include "analyzer/model/constants.h"
#include "common/question.h"
#include "support/closeness.h"
#include "support/fixed_clock.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace common;
using namespace test_support;
namespace {

// A console reading `input`, with the report on a disk-like stream.
struct Dialogue {
  explicit Dialogue(const std::string& input)
      : in(input),
        console(in, screen, ConsoleMode{true, false, false}),
        report(report_text, "\n"),
        io{console, report, 'D', clock} {}
  std::istringstream in;
  std::ostringstream screen;
  std::ostringstream report_text;
  Console console;
  TextOut report;
  FixedClock clock;
  AnalyzerIo io;
  // Its currents valid, as after a solve of a complete model.
  Session session{SolutionState::currents_valid};
};

const Constants kConstants = make_constants();

// |actual - expected| within a few roundings of float, relative to expected.
::testing::AssertionResult relatively_close(Real actual, double expected) {
  return is_within(actual, expected, kFewRoundings * std::fabs(expected));
}

// A nine-pulse wire in free space.
Model solved_dipole() {
  return test_support::build_model(kConstants, 7, 1, {{10, {0, 0, 0}, {0, 0, 10}, 0.001f}});
}

TEST(FrequencyDialogue, SetsTheWavelengthScalarsAndClearsTheSolution) {
  Model model = solved_dipole();
  Dialogue d("7\n");
  frequency_dialogue(d.io, model, d.session, kConstants);
  EXPECT_EQ(d.session.solution_state, SolutionState::matrix_stale);
  EXPECT_EQ(model.frequency_mhz, 7.0f);
  // The wavelength is 299.8 / 7 = 42.8285714 m (the report shows 42.82857):
  // the difference step is a thousandth of it, the small-radius limit a
  // ten-thousandth, the impedance scale 4.77783352 wavelengths = 204.627784,
  // the wave number 2 pi / 42.8285714 = 0.146705461 per metre and half its
  // square 0.0107612461.  Each is one to three roundings from those values.
  EXPECT_TRUE(relatively_close(model.difference_step, 0.0428285714));
  EXPECT_TRUE(relatively_close(model.small_radius_limit, 0.00428285714));
  EXPECT_TRUE(relatively_close(model.impedance_scale, 204.627784));
  EXPECT_TRUE(relatively_close(model.wave_number, 0.146705461));
  EXPECT_TRUE(relatively_close(model.half_k_squared, 0.0107612461));
  EXPECT_EQ(d.report_text.str(), " \nFREQUENCY (MHZ): 7 \n    WAVE LENGTH =  42.82857  METERS\n");
}

TEST(FrequencyDialogue, ZeroSelectsAWavelengthOfOneMetre) {
  Model model;
  Dialogue d("0\n");
  frequency_dialogue(d.io, model, d.session, kConstants);
  EXPECT_EQ(model.frequency_mhz, 299.8f);
  EXPECT_TRUE(relatively_close(model.wave_number, 6.28318531));  // 2 pi per metre
}

TEST(SourcesDialogue, TurnsValidCurrentsIntoAFactoredMatrixOnly) {
  using enum SolutionState;
  for (const SolutionState before : {matrix_stale, factored, currents_valid}) {
    Model model = solved_dipole();
    Dialogue d("1\n5,1,0\n");
    d.session.solution_state = before;
    sources_dialogue(d.io, model, d.session, kConstants);
    EXPECT_EQ(d.session.solution_state, before == currents_valid ? factored : before);
  }
}

TEST(SourcesDialogue, StoresTheComplexVoltages) {
  Model model = solved_dipole();
  Dialogue d("2\n9,2,0\n9,1,90\n");
  sources_dialogue(d.io, model, d.session, kConstants);
  ASSERT_EQ(model.source_count, 2);
  EXPECT_EQ(model.sources[1].pulse, 9);
  EXPECT_EQ(model.sources[1].voltage_re, 2);
  EXPECT_EQ(model.sources[1].voltage_im, 0);
  // Two sources on one pulse are allowed.
  EXPECT_EQ(model.sources[2].pulse, 9);
  EXPECT_EQ(model.sources[2].voltage_im, 1);
  // 1 V at 90 degrees is j1: the cosine of the float nearest pi/2 leaves a
  // few 1E-8 in the real part.
  EXPECT_TRUE(is_within(model.sources[2].voltage_re, 0, kFloatEpsilon));
}

TEST(LoadsDialogue, AlwaysClearsTheSolution) {
  for (const std::string& input : {std::string("0\n"), std::string("1\nN\n3,50,0\n")}) {
    Model model = solved_dipole();
    Dialogue d(input);
    loads_dialogue(d.io, model, d.session);
    EXPECT_EQ(d.session.solution_state, SolutionState::matrix_stale) << input;
  }
}

TEST(LoadsDialogue, StoresLumpedAndSParameterLoads) {
  Model model = solved_dipole();
  {
    Dialogue d(
        "11\nN\n1,50,0\n2,1,1\n3,1,1\n4,1,1\n5,1,1\n6,1,1\n7,1,1\n8,1,1\n9,1,1\n9,1,1\n9,1,-7\n");
    loads_dialogue(d.io, model, d.session);
    EXPECT_EQ(model.load_count, 11);
    EXPECT_EQ(model.sparam_loads, 'N');
    EXPECT_EQ(model.loads[1].coefficient[1][1], 50);
    EXPECT_EQ(model.loads[1].coefficient[2][1], 0);
    EXPECT_EQ(model.loads[11].coefficient[2][1], -7);
  }
  {
    // Order 8 asks nine pairs; order 0 becomes order 1 with zero s^1 terms.
    std::string input = "2\nY\n2,8\n";
    for (int k = 0; k <= 8; ++k) input += std::to_string(k) + "," + std::to_string(k + 10) + "\n";
    input += "4,0\n50,1\n";
    Dialogue d(input);
    model.loads[2].coefficient[1][1] = 99;
    loads_dialogue(d.io, model, d.session);
    EXPECT_EQ(model.sparam_loads, 'Y');
    EXPECT_EQ(model.loads[1].order, 8);
    EXPECT_EQ(model.loads[1].coefficient[1][8], 8);
    EXPECT_EQ(model.loads[1].coefficient[2][8], 18);
    EXPECT_EQ(model.loads[2].order, 1);
    EXPECT_EQ(model.loads[2].coefficient[1][0], 50);
    EXPECT_EQ(model.loads[2].coefficient[2][0], 1);
    EXPECT_EQ(model.loads[2].coefficient[1][1], 0);
    EXPECT_EQ(model.loads[2].coefficient[2][1], 0);
  }
}

TEST(EnvironmentDialogue, LeavesTheSolutionAloneAndFillsTheMedia) {
  Model model = solved_dipole();
  model.radial_count = 5;
  Dialogue d("-1\n2\n1\n13,.005\n30\n5,.001\n-2\n");
  environment_dialogue(d.io, model);
  EXPECT_EQ(d.session.solution_state, SolutionState::currents_valid);
  EXPECT_EQ(model.environment, -1);
  EXPECT_EQ(model.media_count, 2);
  EXPECT_EQ(model.boundary_type, 1);
  EXPECT_EQ(model.radial_count, 0);  // no radial question for linear boundaries
  EXPECT_EQ(model.media[1].interface, 30);
  EXPECT_EQ(model.media[1].height, 0);
  EXPECT_EQ(model.media[2].interface, 1000000);
  EXPECT_EQ(model.media[2].height, -2);
  EXPECT_EQ(model.media[2].conductivity, 0.001f);
}

TEST(GeometryDialogue, ClearsTheSolutionAndAWireCountOfZeroLeavesNoGeometry) {
  Model model = solved_dipole();
  GeometryDeck deck;  // not open: the keyboard is used
  {
    Dialogue d("0\n");
    geometry_dialogue(d.io, model, d.session, kConstants, deck);
    EXPECT_EQ(d.session.solution_state, SolutionState::matrix_stale);
    EXPECT_EQ(model.wire_count, 0);
    EXPECT_EQ(model.pulse_count, 0);
  }
  {
    Dialogue d("1\n4\n0,0,0\n0,0,4\n.001\nN\nN\n1\n2,1,0\n0\n");
    geometry_dialogue(d.io, model, d.session, kConstants, deck);
    EXPECT_EQ(d.session.solution_state, SolutionState::matrix_stale);
    EXPECT_EQ(model.pulse_count, 3);
    // The report has been printed, so no code is 0 any more.
    EXPECT_EQ(model.pulses[1].connection[1], 1);
    EXPECT_EQ(model.pulses[3].connection[2], 1);
  }
}

TEST(GeometryDialogue, EndOfInputReachesTheCaller) {
  Model model = solved_dipole();
  GeometryDeck deck;
  Dialogue d("1\n4\n");
  EXPECT_THROW(geometry_dialogue(d.io, model, d.session, kConstants, deck), EndOfInput);
}

}  // namespace
}  // namespace vorelix::analyzer
