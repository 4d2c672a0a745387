// The sweep's results as text: the CSV table, one row per frequency and
// source, and the summary of resonances and best match per source.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "sweep/band.h"
#include "sweep/frequency_sweep.h"
#include "sweep/resonances.h"

namespace vorelix::sweep {

inline constexpr std::string_view kCsvHeader =
    "frequency_mhz,source,pulse,r_ohm,x_ohm,z_mag_ohm,z_phase_deg,swr,return_loss_db,"
    "current_mag_a,power_w";

// The columns added with a pattern (the same on every source's row of a
// frequency: the pattern is the whole antenna's).
inline constexpr std::string_view kPatternCsvHeader =
    ",max_gain_dbi,max_zenith_deg,max_azimuth_deg,front_to_back_db,front_to_rear_db,"
    "beamwidth_elevation_deg,beamwidth_azimuth_deg";

// A single-precision value in the free format of the reports, without the
// blanks around it ("72.41351", "-1.5E-03").
std::string free_text(analyzer::Real value);

// The band as seen by one source (1 to source_count), in band order.
std::vector<BandPoint> source_points(const Band& band, const SweepTable& table, int source,
                                     double z0);

// Header and rows; pulse, R, X and power as the SOURCE DATA block prints
// them, the figures derived from them with 7 significant digits.  A
// frequency without currents (a singular matrix, an unusable load) leaves
// every field after the pulse empty;
// a zero current leaves R, X, |Z| and phase empty, SWR "inf", return loss 0.
// With patterns, each row ends with the frequency's pattern figures: the
// maximum gain and its direction as the pattern file writes them (free
// format), the ratios and beamwidths with 7 significant digits; a figure
// that does not exist (no currents, nothing radiated, a beam not closed in
// the grid, a back direction outside it) is an empty field.
// The rows are streamed to `out`, not built first; a failed stream stops
// the writing, and the caller reports the failure.
void write_csv(std::ostream& out, const Band& band, const SweepTable& table, double z0,
               std::string_view line_end);

// Per source: its resonances and the frequency of least SWR, then the
// frequencies without currents and why: "singular matrix at F MHz: no
// currents", or "load no. N impedance not finite at F MHz: no currents".
void write_summary(std::ostream& out, const Band& band, const SweepTable& table, double z0);

}  // namespace vorelix::sweep
