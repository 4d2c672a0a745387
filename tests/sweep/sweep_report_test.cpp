/*
 * Tests the sweep's text outputs on hand-filled tables: the CSV writer, the free-format number
 * text, and the plain summary. Samples are laid out by frequency and then by source, so samples[f
 * × source_count + s - 1] is frequency f, source s. A frequency marked singular or with an
 * unusable load is written with empty fields or named in the summary.
 */
#include "sweep/sweep_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/test_support.h"

namespace vorelix::sweep {
using namespace test_support;
namespace {

// Two frequencies, two sources: a normal row, a zero-current row, and a
// frequency whose matrix was singular.
struct Fixture {
  Band band;
  SweepTable table;
  Fixture() {
    band.text = {"7", "7.1"};
    band.mhz = {7, 7.1f};
    table.source_count = 2;
    table.source_pulse = {6, 12.5f};
    // Frequency 7.1 is singular, so samples 2 and 3 stay default and its CSV rows carry nothing
    // after the pulse.
    table.singular = {0, 1};
    table.unusable_load = {0, 0};
    table.samples.resize(4);
    table.samples[0] = {{100, 0}, {0.01f, 0}, 0.005f, false};
    // The zero-current sample writes empty impedance fields, SWR inf, return loss 0 and zeros for
    // current and power.
    table.samples[1] = {{0, 0}, {0, 0}, 0, true};
  }
};

TEST(SweepReport, CsvHeaderAndRowsInFrequencyThenSourceOrder) {
  const Fixture fx;
  std::ostringstream out;
  write_csv(out, fx.band, fx.table, 50, "\r\n");
  EXPECT_EQ(out.str(),
            "frequency_mhz,source,pulse,r_ohm,x_ohm,z_mag_ohm,z_phase_deg,swr,return_loss_db,"
            "current_mag_a,power_w\r\n"
            // 100 ohms on 50: SWR 2, return loss 20 log10 3.
            "7,1,6,100,0,100,0,2,9.542425,0.01,.005\r\n"
            "7,2,12.5,,,,,inf,0,0,0\r\n"
            "7.1,1,6,,,,,,,,\r\n"
            "7.1,2,12.5,,,,,,,,\r\n");
  // Every line, header included, keeps 11 fields, even where they are empty.
  for (const std::string& line : vorelix::test_support::split_lines(out.str())) {
    EXPECT_EQ(vorelix::test_support::comma_fields(line).size(), 11u) << line;
  }
}

TEST(SweepReport, FreeTextIsTheReportsNumberWithoutBlanks) {
  EXPECT_EQ(free_text(72.41351f), "72.41351");
  EXPECT_EQ(free_text(-3.061626f), "-3.061626");
  // Free text drops a leading zero and writes small magnitudes in E-notation with two exponent
  // digits.
  EXPECT_EQ(free_text(0.5f), ".5");
  EXPECT_EQ(free_text(1.540626E-03f), "1.540626E-03");
}

TEST(SweepReport, SummaryNamesResonanceMinimumAndFrequenciesWithoutCurrents) {
  Band band;
  band.text = {"280", "290", "300", "310"};
  band.mhz = {280, 290, 300, 310};
  SweepTable table;
  table.source_count = 1;
  table.source_pulse = {25};
  table.singular = {0, 0, 1, 0};
  // Frequency 300 is singular, and frequency 310 has load number 2 unusable. The summary names the
  // load number taken from unusable_load.
  table.unusable_load = {0, 0, 0, 2};
  table.samples.resize(4);
  table.samples[0] = {{60, -20}, {0.01f, 0}, 0.005f, false};
  table.samples[1] = {{80, 20}, {0.01f, 0}, 0.005f, false};
  std::ostringstream out;
  // The minimum is 1.5 at 280 MHz, since the SWR at 290 is 1.76. The singular and load lines
  // follow the source block in frequency order.
  write_summary(out, band, table, 50);
  // X crosses 0 half-way, where R is 70; |G| of 60 - j20 on 50 ohms is 0.2
  // (SWR 1.5), of 80 + j20 it is 0.274 (SWR 1.76).
  EXPECT_EQ(out.str(),
            "source 1 (pulse 25):\n"
            "  resonance at 285 MHz, R = 70 ohms, X rising through 0\n"
            "  minimum SWR 1.5 (z0 50 ohms) at 280 MHz\n"
            "singular matrix at 300 MHz: no currents\n"
            "load no. 2 impedance not finite at 310 MHz: no currents\n");
}

}  // namespace
}  // namespace vorelix::sweep
