// The findings for people (a table) and for scripts (JSON), on one stream.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "inspect/finding.h"

namespace vorelix::inspect {

// What the antenna is, for the heading of the output.
struct AntennaSummary {
  std::string session;
  double frequency_mhz = 0;
  int wires = 0;
  int pulses = 0;
  std::string environment;  // "free space", "perfect ground", "ground of 2 media"
};

// The figures of a solve at one frequency (--frequency).
struct FrequencyFigures {
  double frequency_mhz = 0;
  double resistance = 0, reactance = 0;  // the first source's input impedance, ohms
  int source_pulse = 0;
  double average_gain = 0;   // over the whole sphere (upper half over ground), as a ratio
  double expected_gain = 1;  // what a lossless antenna gives in this environment
};

void write_table(std::ostream& out, const AntennaSummary& antenna,
                 const std::vector<Finding>& findings,
                 const std::optional<FrequencyFigures>& figures);

void write_json(std::ostream& out, const AntennaSummary& antenna,
                const std::vector<Finding>& findings,
                const std::optional<FrequencyFigures>& figures);

}  // namespace vorelix::inspect
