// Scripted sessions through the analyzer for the frequency, environment,
// sources and loads dialogues, with the report sent to disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

// A session with the report on disk, in a scratch directory of its own.
ReportedRun run_disk(const std::string& answers) {
  // The directory is local to this function, so the returned ReportedRun must already hold the
  // report lines, which outlive the directory.
  ScratchDir dir;
  return run_analyzer_to_disk(dir.path(), answers);
}

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// A ten-segment vertical wire (9 pulses in free space, 10 over ground).
const std::string kWire = "1\n10\n0,0,0\n0,0,10\n.001\nN\nN\n";

// The answers are 7 MHz, free space, no wires and quit; the report opens with a blank line and
// echoes the frequency, and 299.8 / 7 gives the 42.82857 m wavelength.
TEST(ProblemDefinitionFrequency, DiskReportEchoesTheFrequencyBeforeTheWavelength) {
  const ReportedRun s = run_disk("7\n1\n0\nQ\n");
  ASSERT_GE(s.report.size(), 3u);
  EXPECT_EQ(s.report[0], " ");
  EXPECT_EQ(s.report[1], "FREQUENCY (MHZ): 7 ");
  EXPECT_EQ(s.report[2], "    WAVE LENGTH =  42.82857  METERS");
}

// -5 is refused; 0 is taken as 299.8 MHz, whose wavelength of 299.8 / 299.8 is 1 m.
TEST(ProblemDefinitionFrequency, ZeroMeansOneMetreAndNegativeIsAskedAgain) {
  const ReportedRun s = run_disk("-5\n0\n1\n0\nQ\n");
  EXPECT_TRUE(
      has(s.run.output, "FREQUENCY (MHZ)? -5\nFREQUENCY CANNOT BE NEGATIVE\nFREQUENCY (MHZ)? 0\n"))
      << s.run.output;
  EXPECT_TRUE(in_order(s.report, {"FREQUENCY (MHZ): 299.8 ", "    WAVE LENGTH =  1  METERS"}));
}

// Below about 1E-36 MHz the wavelength overflows single precision.
TEST(ProblemDefinitionFrequency, FrequencyWithoutAFiniteWavelengthIsAskedAgain) {
  const ReportedRun s = run_disk("1e-38\n1e-30\n1\n0\nQ\n");
  EXPECT_TRUE(
      has(s.run.output, "FREQUENCY (MHZ)? 1e-38\nFREQUENCY TOO SMALL\nFREQUENCY (MHZ)? 1e-30\n"))
      << s.run.output;
  EXPECT_TRUE(
      in_order(s.report, {"FREQUENCY (MHZ): 1E-30 ", "    WAVE LENGTH =  2.998E+32  METERS"}));
}

// Answer C puts the report on the console, where the wavelength follows the prompt directly and no
// "FREQUENCY (MHZ):" echo appears.
TEST(ProblemDefinitionFrequency, ConsoleReportShowsOnlyTheWavelength) {
  ScratchDir dir;
  const RunResult run = run_program(VORELIX_ANALYZER, "C\n7\n1\n0\nQ\n", dir.path());
  EXPECT_TRUE(has(run.output, "FREQUENCY (MHZ)? 7\n    WAVE LENGTH =  42.82857  METERS\n"));
  EXPECT_FALSE(has(run.output, "FREQUENCY (MHZ):"));
}

// Environment +1 asks nothing more, so the blank line and the environment echo follow the
// wavelength directly.
TEST(ProblemDefinitionEnvironment, FreeSpaceEndsAtOnce) {
  const ReportedRun s = run_disk("7\n1\n0\nQ\n");
  EXPECT_TRUE(in_order(s.report, {"    WAVE LENGTH =  42.82857  METERS", " ",
                                  "ENVIRONMENT (+1 FOR FREE SPACE, -1 FOR GROUND PLANE):  1 "}));
}

// 2 and .5 are refused but still echoed, positive numbers with a leading space; -1 is accepted,
// and 0 media means perfect ground, which asks no boundary type.
TEST(ProblemDefinitionEnvironment, OtherAnswersAreAskedAgainAndEchoed) {
  const ReportedRun s = run_disk("7\n2\n.5\n-1\n0\n0\nQ\n");
  EXPECT_TRUE(in_order(s.report, {"ENVIRONMENT (+1 FOR FREE SPACE, -1 FOR GROUND PLANE):  2 ",
                                  "ENVIRONMENT (+1 FOR FREE SPACE, -1 FOR GROUND PLANE):  .5 ",
                                  "ENVIRONMENT (+1 FOR FREE SPACE, -1 FOR GROUND PLANE): -1 ",
                                  " NUMBER OF MEDIA (0 FOR PERFECTLY CONDUCTING GROUND):  0 "}));
  EXPECT_FALSE(has(s.run.output, "TYPE OF BOUNDARY"));
}

// Over ground, 7 media and -1 media are refused; a single medium asks only its dielectric constant
// and conductivity before the wire count.
TEST(ProblemDefinitionEnvironment, MediaCountAboveSixOrNegativeIsRefused) {
  const ReportedRun s = run_disk("7\n-1\n7\n-1\n1\n13,.005\n0\nQ\n");
  const std::string& out = s.run.output;
  EXPECT_TRUE(has(out, "? 7\nNUMBER OF MEDIA EXCEEDS DIMENSION...\n"));
  EXPECT_TRUE(has(out, "? -1\nNUMBER OF MEDIA CANNOT BE NEGATIVE\n"));
  // One medium: no boundary, radial, interface or height question.
  EXPECT_TRUE(
      has(out,
          "GROUND)? 1\nMEDIA 1 \n          RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY? 13,.005\n\n"
          "NO. OF WIRES? "))
      << out;
  EXPECT_TRUE(in_order(s.report, {" NUMBER OF MEDIA (0 FOR PERFECTLY CONDUCTING GROUND):  1 ",
                                  " RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY:  13 , .005 "}));
}

// Two media with boundary type 2: medium 1 at 13,.005 with 16 radials of radius .002 and an
// interface at 30, then medium 2 at 5,.001 with height -2, each answer echoed in the same order.
TEST(ProblemDefinitionEnvironment, TwoCircularMediaWithARadialScreen) {
  const ReportedRun s = run_disk("7\n-1\n2\n2\n13,.005\n16\n.002\n30\n5,.001\n-2\n0\nQ\n");
  const std::string& out = s.run.output;
  EXPECT_TRUE(has(out,
                  "             TYPE OF BOUNDARY (1-LINEAR, 2-CIRCULAR)? 2\n"
                  "MEDIA 1 \n"
                  "          RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY? 13,.005\n"
                  "             NUMBER OF RADIAL WIRES IN GROUND SCREEN? 16\n"
                  "                              RADIUS OF RADIAL WIRES? .002\n"
                  "           X OR R COORDINATE OF NEXT MEDIA INTERFACE? 30\n"
                  "MEDIA 2 \n"
                  "          RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY? 5,.001\n"
                  "                                     HEIGHT OF MEDIA? -2\n"))
      << out;
  EXPECT_TRUE(in_order(
      s.report,
      {" NUMBER OF MEDIA (0 FOR PERFECTLY CONDUCTING GROUND):  2 ",
       " TYPE OF BOUNDARY (1-LINEAR, 2-CIRCULAR):  2 ",
       " RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY:  13 , .005 ",
       " NUMBER OF RADIAL WIRES IN GROUND SCREEN:  16 ", " RADIUS OF RADIAL WIRES:  .002 ",
       " X OR R COORDINATE OF NEXT MEDIA INTERFACE:  30 ",
       " RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY:  5 , .001 ", " HEIGHT OF MEDIA: -2 "}));
}

// Each refusal repeats only its own question: 0,0 and 13,-1 before 13,.005, -4 radials before 4,
// and radius 0 before .002.
TEST(ProblemDefinitionEnvironment, MediaThatWouldDivideByZeroAreRefused) {
  const ReportedRun s =
      run_disk("7\n-1\n2\n2\n0,0\n13,-1\n13,.005\n-4\n4\n0\n.002\n30\n5,.001\n0\n0\nQ\n");
  const std::string& out = s.run.output;
  EXPECT_TRUE(has(out, "? 0,0\nDIELECTRIC CONSTANT AND CONDUCTIVITY CANNOT BOTH BE ZERO\n"));
  EXPECT_TRUE(has(out, "? 13,-1\nCONDUCTIVITY CANNOT BE NEGATIVE\n"));
  EXPECT_TRUE(has(out, "? -4\nNUMBER OF RADIAL WIRES CANNOT BE NEGATIVE\n"));
  EXPECT_TRUE(has(out, "? 0\nRADIUS OF RADIAL WIRES MUST BE ABOVE ZERO\n"));
  // Only accepted values reach the report.
  EXPECT_EQ(std::count(s.report.begin(), s.report.end(),
                       " RELATIVE DIELECTRIC CONSTANT, CONDUCTIVITY:  13 , .005 "),
            1);
  // There are two echoes, one per medium: 13,.005 and 5,.001.
  EXPECT_EQ(std::count_if(
                s.report.begin(), s.report.end(),
                [](const std::string& l) { return has(l, "DIELECTRIC CONSTANT, CONDUCTIVITY:"); }),
            2);
}

// After one wire, a source on pulse 5 and no loads, menu E warns and asks the environment again;
// the geometry is kept, so -1 and 0 media lead back to the menu and Q quits.
TEST(ProblemDefinitionEnvironment, MenuEWarnsAndKeepsTheGeometry) {
  const ReportedRun s = run_disk("7\n1\n" + kWire + "1\n5,1,0\n0\nE\n-1\n0\nQ\n");
  EXPECT_TRUE(has(s.run.output,
                  "COMMAND ? E\n\n                        **** WARNING ****\n"
                  "REDO GEOMETRY TO ENSURE PROPER GROUND CONNECTION/DISCONNECTION\n\n"
                  "ENVIRONMENT (+1 FOR FREE SPACE, -1 FOR GROUND PLANE)? -1\n"))
      << s.run.output;
}

// kWire gives 9 pulses: 0 sources is taken as one, pulse 10 is above 9 and pulse 0 is below 1, so
// 9,2,45 is the first accepted answer.
TEST(ProblemDefinitionSources, CountZeroAsksForOneSourceAndPulseLimitsAreChecked) {
  const ReportedRun s = run_disk("7\n1\n" + kWire + "0\n10,1,0\n0,1,0\n9,2,45\n0\nQ\n");
  const std::string& out = s.run.output;
  EXPECT_TRUE(has(out, "NO. OF SOURCES ? 0\n\nSOURCE NO.  1 :\n"));
  EXPECT_TRUE(has(out,
                  "? 10,1,0\nPULSE NUMBER EXCEEDS NUMBER OF PULSES...\n"
                  "PULSE NO., VOLTAGE MAGNITUDE, PHASE (DEGREES)? 0,1,0\n"
                  "PULSE NUMBER MUST BE 1 TO 9 \n"
                  "PULSE NO., VOLTAGE MAGNITUDE, PHASE (DEGREES)? 9,2,45\n"))
      << out;
  EXPECT_TRUE(in_order(s.report, {" ", "NO. OF SOURCES :  1 ",
                                  "PULSE NO., VOLTAGE MAGNITUDE, PHASE (DEGREES):  9 , 2 , 45 ",
                                  "NUMBER OF LOADS 0 "}));
}

// 51 sources is refused and 2 is taken; menu X later asks for the sources again, and the report
// holds both counts in order.
TEST(ProblemDefinitionSources, FiftyOneSourcesAreRefusedAndMenuXAsksAgain) {
  const ReportedRun s = run_disk("7\n1\n" + kWire + "51\n2\n1,1,0\n1,1,0\n0\nX\n1\n5,1,90\nQ\n");
  EXPECT_TRUE(
      has(s.run.output,
          "NO. OF SOURCES ? 51\nNO. OF SOURCES EXCEEDS DIMENSION ...\nNO. OF SOURCES ? 2\n"));
  EXPECT_TRUE(in_order(s.report, {"NO. OF SOURCES :  2 ", "NO. OF SOURCES :  1 ",
                                  "PULSE NO., VOLTAGE MAGNITUDE, PHASE (DEGREES):  5 , 1 , 90 "}));
}

// With the wire count answered 0 at start-up there is no pulse: X and L must
// not trap the user in a question whose every answer is refused.
TEST(ProblemDefinitionSources, SourcesAndLoadsBeforeAnyGeometryOnlySaySo) {
  // The answers are 7 MHz, free space, 0 wires, then X, L and Q; neither the source count nor the
  // load count is ever asked.
  const ReportedRun s = run_disk("7\n1\n0\nX\nL\nQ\n");
  EXPECT_EQ(s.run.exit_status, 0);
  EXPECT_TRUE(has(s.run.output, "COMMAND ? X\n\nNO PULSES YET...ENTER THE GEOMETRY FIRST (G)\n"))
      << s.run.output;
  EXPECT_TRUE(has(s.run.output, "COMMAND ? L\n\nNO PULSES YET...ENTER THE GEOMETRY FIRST (G)\n"))
      << s.run.output;
  EXPECT_TRUE(has(s.run.output, "COMMAND ? Q\n")) << s.run.output;
  EXPECT_FALSE(has(s.run.output, "NO. OF SOURCES")) << s.run.output;
  EXPECT_FALSE(has(s.run.output, "NUMBER OF LOADS")) << s.run.output;
}

// 12 loads is refused and 2 is taken; X at the kind question is refused and N picks lumped loads,
// each echoed as pulse, resistance and reactance.
TEST(ProblemDefinitionLoads, LumpedLoadsEchoTheirThreeNumbers) {
  const ReportedRun s = run_disk("7\n1\n" + kWire + "1\n5,1,0\n12\n2\nX\nN\n5,50,-25\n3,50,0\nQ\n");
  const std::string& out = s.run.output;
  EXPECT_TRUE(has(out, "NUMBER OF LOADS       ? 12\nNUMBER OF LOADS EXCEEDS DIMENSION...\n"));
  // The kind question takes only Y or N and is not echoed.
  EXPECT_TRUE(has(out, "(Y/N)? X\nS-PARAMETER (S=jw) IMPEDANCE LOAD (Y/N)? N\n\nLOAD NO.  1 :\n"));
  EXPECT_TRUE(
      in_order(s.report, {"NUMBER OF LOADS 2 ", "PULSE NO.,RESISTANCE,REACTANCE:  5 , 50 ,-25 ",
                          "PULSE NO.,RESISTANCE,REACTANCE:  3 , 50 , 0 "}));
  // Lumped loads leave no S-parameter line in the report.
  EXPECT_EQ(std::count_if(s.report.begin(), s.report.end(),
                          [](const std::string& l) { return has(l, "S-PARAMETER"); }),
            0);
}

// Order 9 is above 8 and -1 is negative; order 1 asks coefficient pairs for S^0 and S^1, one more
// than the order. Pulses 10 and 0 fall outside 1 to 9, and order 0 asks only for the S^0 pair.
TEST(ProblemDefinitionLoads, SParameterOrdersAreCheckedAndCoefficientsAsked) {
  const ReportedRun s = run_disk("7\n1\n" + kWire + "1\n5,1,0\n" +
                                 "2\nY\n3,9\n3,-1\n3,1\n0,1\n1,0\n10,0\n0,2\n4,0\n50,1\nQ\n");
  const std::string& out = s.run.output;
  // After the order-above-8 message the prompt is a bare "? " with no question text.
  EXPECT_TRUE(has(out,
                  "PULSE NO., ORDER OF S-PARAMETER FUNCTION? 3,9\n"
                  "ORDER ABOVE 8 - ENTER PULSE NO. AND ORDER AGAIN\n? 3,-1\n"
                  "ORDER CANNOT BE NEGATIVE\nPULSE NO., ORDER OF S-PARAMETER FUNCTION? 3,1\n"
                  "NUMERATOR, DENOMINATOR COEFFICIENTS OF S^ 0 ? 0,1\n"
                  "NUMERATOR, DENOMINATOR COEFFICIENTS OF S^ 1 ? 1,0\n"))
      << out;
  EXPECT_TRUE(has(out,
                  "PULSE NUMBER EXCEEDS NUMBER OF PULSES...\n"
                  "PULSE NO., ORDER OF S-PARAMETER FUNCTION? 0,2\n"
                  "PULSE NUMBER MUST BE 1 TO 9 \n"
                  "PULSE NO., ORDER OF S-PARAMETER FUNCTION? 4,0\n"
                  "NUMERATOR, DENOMINATOR COEFFICIENTS OF S^ 0 ? 50,1\n"))
      << out;
  EXPECT_TRUE(
      in_order(s.report, {"NUMBER OF LOADS 2 ", "PULSE NO., ORDER OF S-PARAMETER FUNCTION:  3 , 1 ",
                          "NUMERATOR, DENOMINATOR COEFFICIENTS OF S^ 0 : 0 , 1 ",
                          "NUMERATOR, DENOMINATOR COEFFICIENTS OF S^ 1 : 1 , 0 ",
                          "PULSE NO., ORDER OF S-PARAMETER FUNCTION:  4 , 0 ",
                          "NUMERATOR, DENOMINATOR COEFFICIENTS OF S^ 0 : 50 , 1 "}));
}

}  // namespace
}  // namespace vorelix::test_support

namespace vorelix::test_support {
namespace {

// The example sessions define their problems completely: each reaches the
// geometry report and the sources echo and ends normally.
TEST(ProblemDefinitionExamples, EachExampleDefinesItsAntenna) {
  // Each example session is read from the examples directory and fed to the analyzer whole, and
  // its report must show the geometry heading, the source pulse row and the single-source echo in
  // that order.
  struct Example {
    const char* session;
    const char* report;
    const char* centre_line;  // the line of the pulse that carries the source
  };
  // Rows follow the geometry table columns: x, y, z, radius, the end one and end two connections,
  // and the pulse number; the monopole's source row is at z 0 with end one -1.
  const Example examples[] = {
      {"dipole_free_space", "DIPOLE.OUT",
       " 0             0             0             .001           1    1    6"},
      {"monopole_perfect_ground", "MONOPOLE.OUT",
       " 0             0             0             .001          -1    1    1"},
      {"inverted_l_two_media", "INVL.OUT",
       " 0             0             6             .001           1    2    7"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.session);
    // Each example runs in its own scratch directory, so no report from another example is read.
    ScratchDir dir;
    const std::string script =
        test_support::read_file(std::filesystem::path(VORELIX_SOURCE_DIR) / "examples" /
                                (std::string(e.session) + ".session"));
    const auto run = test_support::run_program(VORELIX_ANALYZER, script, dir.path());
    EXPECT_EQ(run.exit_status, 0);
    const auto report = test_support::split_lines(test_support::read_file(dir / e.report));
    EXPECT_TRUE(in_order(report, {"                  **** ANTENNA GEOMETRY ****", e.centre_line,
                                  "NO. OF SOURCES :  1 "}));
  }
}

}  // namespace
}  // namespace vorelix::test_support
