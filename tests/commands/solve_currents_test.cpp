// The analyzer's solve through real models: screen and report sequence, state
// handling, the SOURCE DATA block, a singular matrix, and the impedance of a
// dipole and of a monopole over a perfect ground.
#include "analyzer/commands/solve_currents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/model/constants.h"
#include "analyzer/solver/factor_solve.h"
#include "analyzer/solver/matrix_fill.h"
#include "analyzer/solver/source_report.h"
#include "support/closeness.h"
#include "support/fixed_clock.h"
#include "support/model_builder.h"
#include "support/test_support.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

// A solver run with the screen and the report channel on separate strings.
struct SolverRun {
  std::istringstream in;
  std::ostringstream screen_text;
  std::ostringstream report_text;
  Console console{in, screen_text, ConsoleMode{}};
  TextOut report{report_text, "\r\n"};
  FixedClock clock;
  AnalyzerIo io{console, report, 'D', clock};
  Solution solution;
  Session session;

  SolveStatus solve(const Model& model, const Constants& constants) {
    return solve_currents(io, model, session, constants, solution);
  }
  void clear() {
    screen_text.str("");
    report_text.str("");
  }
};

Complex impedance_at(const Model& model, const Solution& solution, int source) {
  return make_source_report(model, solution).rows[source].impedance;
}

void add_source(Model& model, Real pulse, Real volts_re, Real volts_im) {
  model.source_count = static_cast<std::int16_t>(model.source_count + 1);
  model.sources[model.source_count] = {pulse, volts_re, volts_im};
}

// A 0.5 m wire of 6 segments (5 pulses) at 299.8 MHz, without a source.
Model six_segment_wire(const Constants& constants) {
  return build_model(constants, 299.8f, 1, {WireDescription{6, {0, 0, 0}, {0, 0, 0.5f}, 0.001f}});
}

// A centre-fed dipole 0.5 m long at 299.8 MHz (half a wavelength), 20
// segments (19 pulses, the source on pulse 10), radius 0.01 mm.
Model half_wave_dipole(const Constants& constants, Real radius) {
  Model model = build_model(constants, 299.8f, 1,
                            {WireDescription{20, {0, 0, -0.25f}, {0, 0, 0.25f}, radius}});
  add_source(model, 10, 1, 0);
  return model;
}

// Its image-theory half: 0.25 m standing on a perfect ground, 10 segments
// (10 pulses, pulse 1 the ground pulse at the feed).
Model quarter_wave_monopole(const Constants& constants, Real radius) {
  Model model =
      build_model(constants, 299.8f, -1, {WireDescription{10, {0, 0, 0}, {0, 0, 0.25f}, radius}});
  add_source(model, 1, 1, 0);
  return model;
}

TEST(SolveCurrentsPhysics, ThinHalfWaveDipoleMatchesThePeerSolver) {
  const Constants constants = make_constants();
  Model dipole = half_wave_dipole(constants, 0.00001f);
  SolverRun run;
  ASSERT_EQ(run.solve(dipole, constants), SolveStatus::solved);
  const Complex z = impedance_at(dipole, run.solution, 1);
  // Peer solver nec2c (NEC-2), the same wire as GW 1 51 0 0 -0.25 0 0 0.25
  // 0.00001, EX 0 1 26, FR 299.8 MHz: 77.907 + j44.490 ohm (21 segments:
  // 77.702 + j44.227).  This program gives 77.311 + j41.580 ohm; the
  // reactance near resonance depends on the feed model, so the whole
  // impedance is held to 5 % and the resistance to 2 %.
  const double nec_re = 77.907, nec_im = 44.490;
  const double magnitude = std::hypot(nec_re, nec_im);
  EXPECT_LT(std::hypot(z.re - nec_re, z.im - nec_im), 0.05 * magnitude);
  EXPECT_NEAR(z.re, nec_re, 0.02 * nec_re);
  EXPECT_GT(z.im, 0.0f);  // a half wavelength is just above resonance
}

TEST(SolveCurrentsPhysics, QuarterWaveMonopoleOnPerfectGroundIsHalfTheDipole) {
  const Constants constants = make_constants();
  for (Real radius : {0.00001f, 0.001f}) {  // closed forms and exact kernel
    Model dipole = half_wave_dipole(constants, radius);
    Model monopole = quarter_wave_monopole(constants, radius);
    ASSERT_TRUE(is_ground_pulse(monopole, 1));
    SolverRun run_d, run_m;
    ASSERT_EQ(run_d.solve(dipole, constants), SolveStatus::solved);
    ASSERT_EQ(run_m.solve(monopole, constants), SolveStatus::solved);
    const Complex zd = impedance_at(dipole, run_d.solution, 1);
    const Complex zm = impedance_at(monopole, run_m.solution, 1);
    // Image theory: the monopole sees half the dipole's impedance.
    EXPECT_NEAR(zm.re, zd.re / 2, 0.01 * std::fabs(zd.re / 2)) << radius;
    EXPECT_NEAR(zm.im, zd.im / 2, 0.01 * std::fabs(zd.im / 2)) << radius;
  }
}

TEST(SolveCurrentsPhysics, ALoadOnTheFedPulseAddsItsImpedanceToTheInputImpedance) {
  // Circuit theory: a series load Z_L where the source drives puts Z_L in
  // series with the antenna, so the feed sees Z_in + Z_L.  In the equations
  // the load changes only the fed pulse's diagonal element, and by the
  // Sherman-Morrison formula the input impedance moves by exactly Z_L.  The
  // monopole's ground pulse stands for the dipole of the monopole and its
  // image, fed with 2 V and loaded with 2 Z_L: its input impedance moves by
  // Z_L too.
  const Constants constants = make_constants();
  const double load_re = 50, load_im = -20;
  for (const bool grounded : {false, true}) {
    SCOPED_TRACE(grounded ? "monopole, ground pulse" : "dipole, centre pulse");
    Model bare =
        grounded ? quarter_wave_monopole(constants, 0.001f) : half_wave_dipole(constants, 0.001f);
    Model loaded = bare;
    loaded.load_count = 1;
    loaded.sparam_loads = 'N';
    loaded.loads[1].pulse = bare.sources[1].pulse;
    loaded.loads[1].coefficient[1][1] = static_cast<Real>(load_re);  // resistance
    loaded.loads[1].coefficient[2][1] = static_cast<Real>(load_im);  // reactance
    SolverRun run_bare, run_loaded;
    ASSERT_EQ(run_bare.solve(bare, constants), SolveStatus::solved);
    ASSERT_EQ(run_loaded.solve(loaded, constants), SolveStatus::solved);
    const Complex z = impedance_at(bare, run_bare.solution, 1);
    const Complex z_loaded = impedance_at(loaded, run_loaded.solution, 1);
    // Two single-precision eliminations of some twenty unknowns.
    const double scale = std::hypot(z_loaded.re, z_loaded.im);
    EXPECT_NEAR(z_loaded.re - z.re, load_re, kLongChain * scale);
    EXPECT_NEAR(z_loaded.im - z.im, load_im, kLongChain * scale);
  }
}

// The currents of `model` with pulse `open` cut out: the unloaded matrix
// and source vector without that pulse's row and column, solved by Gaussian
// elimination in double precision.  Entry `open` of the result is 0.
std::vector<std::complex<double>> currents_with_pulse_open(const Model& model,
                                                           const Constants& constants, int open) {
  Model bare = model;
  bare.load_count = 0;
  Solution filled;
  fill_matrix(bare, constants, filled.matrix);
  source_vector(bare, filled.current_re, filled.current_im);
  std::vector<int> kept;
  for (int p = 1; p <= bare.pulse_count; ++p) {
    if (p != open) kept.push_back(p);
  }
  const std::size_t n = kept.size();
  std::vector<std::vector<std::complex<double>>> a(n, std::vector<std::complex<double>>(n + 1));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      a[i][j] = {filled.matrix.matrix_re[kept[i]][kept[j]],
                 filled.matrix.matrix_im[kept[i]][kept[j]]};
    }
    a[i][n] = {filled.current_re[kept[i]], filled.current_im[kept[i]]};
  }
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t p = k;
    for (std::size_t i = k + 1; i < n; ++i) {
      if (std::abs(a[i][k]) > std::abs(a[p][k])) p = i;
    }
    std::swap(a[k], a[p]);
    for (std::size_t i = k + 1; i < n; ++i) {
      const std::complex<double> m = a[i][k] / a[k][k];
      for (std::size_t j = k; j <= n; ++j) a[i][j] -= m * a[k][j];
    }
  }
  std::vector<std::complex<double>> x(static_cast<std::size_t>(bare.pulse_count) + 1);
  for (std::size_t i = n; i-- > 0;) {
    std::complex<double> t = a[i][n];
    for (std::size_t j = i + 1; j < n; ++j) t -= a[i][j] * x[static_cast<std::size_t>(kept[j])];
    x[static_cast<std::size_t>(kept[i])] = t / a[i][i];
  }
  return x;
}

// A lumped load of 1E19 ohms and more is the usual model of an open circuit:
// its pulse carries no current and the rest of the wire solves as if the
// pulse were cut out.  Every finite load gives that answer; none is taken for
// a singular matrix although its element's square overflows.
TEST(SolveCurrentsPhysics, AnOpenCircuitLoadOfAnyFiniteSizeCutsItsPulse) {
  const Constants constants = make_constants();
  const int open = 6;  // off the feed, so that the rest of the wire still carries current
  for (const Real ohms : {1E19f, 1E20f, 1E30f, 1E38f}) {
    SCOPED_TRACE(ohms);
    Model model = half_wave_dipole(constants, 0.001f);
    model.load_count = 1;
    model.sparam_loads = 'N';
    model.loads[1].pulse = static_cast<Real>(open);
    model.loads[1].coefficient[1][1] = ohms;
    SolverRun run;
    ASSERT_EQ(run.solve(model, constants), SolveStatus::solved) << run.screen_text.str();
    const std::vector<std::complex<double>> expected =
        currents_with_pulse_open(model, constants, open);
    double largest = 0;
    for (const auto& i : expected) largest = std::max(largest, std::abs(i));
    ASSERT_GT(largest, 0);
    for (int p = 1; p <= model.pulse_count; ++p) {
      SCOPED_TRACE(p);
      const std::complex<double> actual(run.solution.current_re[p], run.solution.current_im[p]);
      // A single-precision elimination of 19 unknowns against double.
      EXPECT_LE(std::abs(actual - expected[static_cast<std::size_t>(p)]), kLongChain * largest);
    }
    EXPECT_LE(std::hypot(run.solution.current_re[open], run.solution.current_im[open]),
              1E-12 * largest);
  }
}

TEST(SolveCurrents, ScreenAndReportSequenceOfAFullRun) {
  const Constants constants = make_constants();
  // Two pulses: one fill row each, one elimination step.
  Model model =
      build_model(constants, 299.8f, 1, {WireDescription{3, {0, 0, 0}, {0, 0, 0.3f}, 0.001f}});
  add_source(model, 1, 1, 0);
  SolverRun run;
  ASSERT_EQ(run.solve(model, constants), SolveStatus::solved);
  const std::string progress_tail = " % COMPLETE - APPROX TIME REMAINING 0:00   ";
  EXPECT_EQ(run.screen_text.str(),
            "\nBEGIN MATRIX FILL  \n"
            "\rMATRIX FILL   50" +
                progress_tail + "\rMATRIX FILL   100" + progress_tail +
                "\nBEGIN FACTOR MATRIX"
                "\rFACTOR MATRIX 100" +
                progress_tail + "\n");
  const std::string report = run.report_text.str();
  EXPECT_TRUE(report.starts_with(" \r\nFILL MATRIX  : 0:00\r\nFACTOR MATRIX: 0:00\r\n \r\n*****"))
      << report;
  EXPECT_EQ(run.session.solution_state, SolutionState::currents_valid);
}

TEST(SolveCurrents, SourceDataBlockLayout) {
  const Constants constants = make_constants();
  Model model = six_segment_wire(constants);
  add_source(model, 3, 1, 0);
  SolverRun run;
  ASSERT_EQ(run.solve(model, constants), SolveStatus::solved);
  std::vector<std::string> lines = split_lines(run.report_text.str());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[4], "********************    SOURCE DATA     ********************");
  EXPECT_EQ(lines[5], "PULSE  3      VOLTAGE = ( 1 , 0 J)");
  EXPECT_EQ(lines[6].substr(0, 25), "              CURRENT = (");
  EXPECT_EQ(lines[7].substr(0, 27), "              IMPEDANCE = (");
  EXPECT_EQ(lines[8].substr(0, 22), "              POWER = ");
  EXPECT_EQ(lines[8].substr(lines[8].size() - 7), "  WATTS");
  // One source: no TOTAL POWER line, but the power is kept.
  const SourceReport rows = make_source_report(model, run.solution);
  EXPECT_EQ(run.solution.total_power, rows.rows[1].power);
  EXPECT_GT(run.solution.total_power, 0.0f);
}

TEST(SolveCurrents, TwoSourcesGiveTotalPowerAndTheLaterSourceOnAPulseWins) {
  const Constants constants = make_constants();
  Model model = six_segment_wire(constants);
  add_source(model, 3, 5, 0);
  add_source(model, 3, 1, 0);  // the same pulse: only this one drives it
  SolverRun run;
  ASSERT_EQ(run.solve(model, constants), SolveStatus::solved);
  Model single = model;
  single.source_count = 1;
  single.sources[1] = {3, 1, 0};
  SolverRun run_single;
  ASSERT_EQ(run_single.solve(single, constants), SolveStatus::solved);
  EXPECT_EQ(run.solution.current_re[3], run_single.solution.current_re[3]);
  EXPECT_EQ(run.solution.current_im[3], run_single.solution.current_im[3]);

  const SourceReport rows = make_source_report(model, run.solution);
  EXPECT_EQ(run.solution.total_power, rows.rows[1].power + rows.rows[2].power);
  std::vector<std::string> lines = split_lines(run.report_text.str());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], " ");
  EXPECT_TRUE(lines.back().starts_with("TOTAL POWER =  ")) << lines.back();
  EXPECT_EQ(lines.back().substr(lines.back().size() - 6), " WATTS");
}

TEST(SolveCurrents, StateTwoOnlyReportsAndStateOneOnlyResolves) {
  const Constants constants = make_constants();
  Model model = six_segment_wire(constants);
  add_source(model, 3, 1, 0);
  SolverRun run;
  ASSERT_EQ(run.solve(model, constants), SolveStatus::solved);
  const std::string first_report = run.report_text.str();
  const Real current = run.solution.current_re[3];

  // C again: nothing on the screen, the same source data.
  run.clear();
  ASSERT_EQ(run.solve(model, constants), SolveStatus::solved);
  EXPECT_EQ(run.screen_text.str(), "");
  EXPECT_EQ(run.report_text.str(), first_report.substr(first_report.find("\r\n \r\n") + 2));

  // New excitation (state 1): no fill or factorization, the currents scale.
  run.clear();
  model.sources[1].voltage_re = 2;
  run.session.solution_state = SolutionState::factored;
  ASSERT_EQ(run.solve(model, constants), SolveStatus::solved);
  EXPECT_EQ(run.screen_text.str(), "");
  EXPECT_EQ(run.report_text.str().find("MATRIX"), std::string::npos);
  EXPECT_FLOAT_EQ(run.solution.current_re[3], 2 * current);
  EXPECT_EQ(run.session.solution_state, SolutionState::currents_valid);
}

TEST(SolveCurrents, ZeroCurrentImpedanceIsReportedInWords) {
  const Constants constants = make_constants();
  Model model = six_segment_wire(constants);
  add_source(model, 3, 0, 0);  // no voltage anywhere: every current is 0
  SolverRun run;
  ASSERT_EQ(run.solve(model, constants), SolveStatus::solved);
  const std::string report = run.report_text.str();
  EXPECT_NE(report.find("              " + std::string(kZeroCurrentImpedance) + "\r\n"),
            std::string::npos);
  EXPECT_EQ(report.find("INF "), std::string::npos);
  EXPECT_EQ(report.find("NAN"), std::string::npos);
}

TEST(SolveCurrents, SingularMatrixIsReportedWithoutCurrents) {
  const Constants constants = make_constants();
  // One pulse; a load chosen to cancel its diagonal element exactly.
  Model model =
      build_model(constants, 299.8f, 1, {WireDescription{2, {0, 0, 0}, {0, 0, 0.2f}, 0.001f}});
  ASSERT_EQ(model.pulse_count, 1);
  add_source(model, 1, 1, 0);
  Solution probe;
  fill_matrix(model, constants, probe.matrix);
  const Real f = 1.0f / model.impedance_scale;
  auto cancelling = [&](Real target, Real sign) {
    Real x = sign * target / f;
    for (int step = 0; step < 200 && f * x != sign * target; ++step) {
      x = std::nextafter(x, f * x < sign * target ? INFINITY : -INFINITY);
    }
    return x;
  };
  const Real reactance = cancelling(probe.matrix.matrix_re[1][1], -1);
  const Real resistance = cancelling(probe.matrix.matrix_im[1][1], 1);
  ASSERT_EQ(probe.matrix.matrix_re[1][1] + f * reactance, 0.0f);
  ASSERT_EQ(probe.matrix.matrix_im[1][1] - f * resistance, 0.0f);
  model.load_count = 1;
  model.sparam_loads = 'N';
  model.loads[1].pulse = 1;
  model.loads[1].coefficient[1][1] = resistance;
  model.loads[1].coefficient[2][1] = reactance;

  SolverRun run;
  EXPECT_EQ(run.solve(model, constants), SolveStatus::singular);
  EXPECT_EQ(run.session.solution_state, SolutionState::matrix_stale);
  const std::string message = std::string(kSingularMatrixMessage);
  EXPECT_NE(run.screen_text.str().find("\n" + message + "\n"), std::string::npos);
  const std::string report = run.report_text.str();
  EXPECT_NE(report.find(message + "\r\n"), std::string::npos);
  EXPECT_EQ(report.find("SOURCE DATA"), std::string::npos);
  EXPECT_EQ(report.find("FACTOR MATRIX"), std::string::npos);
}

TEST(SolveCurrents, NothingIsFilledWithoutPulsesOrWithAnUnusableLoad) {
  const Constants constants = make_constants();
  {
    Model model;  // the wire count answered 0
    SolverRun run;
    EXPECT_EQ(run.solve(model, constants), SolveStatus::no_geometry);
    EXPECT_EQ(run.screen_text.str(), "\nNO PULSES YET...ENTER THE GEOMETRY FIRST (G)\n");
    EXPECT_EQ(run.report_text.str(), "");
  }
  Model model = half_wave_dipole(constants, 0.00001f);
  model.sparam_loads = 'Y';
  model.load_count = 1;
  model.loads[1].pulse = 3;
  model.loads[1].order = 1;
  model.loads[1].coefficient[1][0] = 50;  // 50 / 0
  SolverRun run;
  EXPECT_EQ(run.solve(model, constants), SolveStatus::unusable_load);
  EXPECT_EQ(run.session.solution_state, SolutionState::matrix_stale);
  const std::string message =
      "LOAD NO. 1 IMPEDANCE NOT FINITE AT THIS FREQUENCY - NO CURRENTS COMPUTED";
  EXPECT_EQ(run.screen_text.str(), message + "\n");
  EXPECT_EQ(run.report_text.str(), message + "\r\n");
}

TEST(SolveCurrents, SolutionThatIsNotFiniteIsReportedAsSingular) {
  const Constants constants = make_constants();
  // A finite current of some 1E36 A whose power overflows.
  Model model = half_wave_dipole(constants, 0.00001f);
  model.sources[1].voltage_re = 3E38f;
  SolverRun run;
  EXPECT_EQ(run.solve(model, constants), SolveStatus::singular);
  EXPECT_EQ(run.session.solution_state, SolutionState::matrix_stale);
  EXPECT_EQ(run.solution.total_power, 0);
  EXPECT_EQ(run.solution.current_re[10], 0);
  const std::string report = run.report_text.str();
  EXPECT_NE(report.find(std::string(kSingularMatrixMessage) + "\r\n"), std::string::npos);
  EXPECT_EQ(report.find("SOURCE DATA"), std::string::npos);
}

}  // namespace
}  // namespace vorelix::analyzer
