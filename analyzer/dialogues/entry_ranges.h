// The accepted ranges of typed values beyond which a report, a result file
// or the screen would show a number that is not finite.  Each dialogue
// refuses an answer outside its range with the message given here, which
// states the range, and asks again.
#pragma once

#include <cmath>

#include "analyzer/model/model.h"
#include "common/coordinate_range.h"

namespace vorelix::analyzer {
using namespace common;

// A bound on the typed value, far below where the arithmetic fails: a model
// scaled to the wavelength gives the same impedance from 7 MHz to about
// 1E20 MHz, and only from about 1E21 MHz does the square of the wave number
// overflow single precision (every matrix then comes out singular).
inline constexpr Real kMaxFrequencyMhz = 1E9f;
inline constexpr const char* kFrequencyRangeMessage = "FREQUENCY MUST BE AT MOST 1E9 MHZ";

// The kernel divides by the radius and by its square and takes the
// logarithm of segment length over radius.
inline constexpr Real kMinRadius = 1E-30f;
inline constexpr Real kMaxRadius = 1E6f;
inline constexpr const char* kRadiusRangeMessage = "RADIUS MUST LIE FROM 1E-30 TO 1E6 METERS";

// Power, impedance and field are products of voltages and currents.
inline constexpr Real kMaxVoltage = 1E9f;
inline constexpr const char* kVoltageRangeMessage =
    "VOLTAGE MAGNITUDE MUST LIE FROM -1E9 TO 1E9 VOLTS";

// The power level the fields of P and N are scaled to.
inline constexpr Real kMaxPowerLevel = 1E30f;
inline constexpr const char* kPowerLevelRangeMessage = "POWER LEVEL MUST BE AT MOST 1E30 WATTS";

// The smallest input power P and N normalize to: below it the gain factor
// and the power-level scale leave single precision.
inline constexpr Real kMinTotalPower = 1E-30f;

inline bool in_magnitude_range(Real value, Real limit) { return std::fabs(value) <= limit; }

}  // namespace vorelix::analyzer
