/*
 * Writes the inspect heading, the findings and the optional solve figures either as a fixed-column
 * text table or as one JSON object. Both forms format numbers through number(), so a non-finite
 * value shows as null in either form. The table has a heading line, then either "no warning" or a
 * header row, one row per finding and a count, then an optional line with the figures. The JSON
 * object holds the summary fields, a "warnings" array and, only when a solve was done, a "solved"
 * object.
 */
#include "inspect/inspect_report.h"

#include <cmath>
#include <cstdio>

namespace vorelix::inspect {

namespace {

// %.6g keeps six significant digits, for example 0.000123456789 prints as 0.000123457; NaN and
// infinities become null, so the JSON stays valid.
std::string number(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 32 || code == 127) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", code);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A trailing space always follows, so columns stay apart even when the text is longer than the
// width; long text is not cut and shifts the rest of the row right.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text + ' ';
}

// 0 means no wire or pulse, so the table shows "-"; the JSON writes the raw 0.
std::string count_or_dash(int value) { return value == 0 ? "-" : std::to_string(value); }

}  // namespace

void write_table(std::ostream& out, const AntennaSummary& antenna,
                 const std::vector<Finding>& findings,
                 const std::optional<FrequencyFigures>& figures) {
  out << "inspect: " << antenna.session << ": " << antenna.wires << " wires, " << antenna.pulses
      << " pulses, " << number(antenna.frequency_mhz) << " MHz, " << antenna.environment << "\n";
  if (findings.empty()) {
    out << "no warning\n";
  } else {
    out << padded("CHECK", 22) << padded("WIRE", 5) << padded("OTHER", 5) << padded("PULSE", 5)
        << padded("VALUE", 11) << padded("LIMIT", 11) << padded("UNIT", 11) << "NOTE\n";
    for (const Finding& f : findings) {
      out << padded(f.check, 22) << padded(count_or_dash(f.wire), 5)
          << padded(count_or_dash(f.other_wire), 5) << padded(count_or_dash(f.pulse), 5)
          << padded(number(f.value), 11) << padded(number(f.limit), 11) << padded(f.unit, 11)
          << f.text << "\n";
    }
    out << findings.size() << (findings.size() == 1 ? " warning\n" : " warnings\n");
  }
  if (figures) {
    // An average gain of 2 gives about 3.0103 dB; a gain of 0 gives minus infinity, which prints
    // as null.
    const double db = 10 * std::log10(figures->average_gain);
    // The sign goes in front of the j, so a reactance of -25.5 prints as "- j25.5".
    out << "at " << number(figures->frequency_mhz) << " MHz: input impedance "
        << number(figures->resistance) << (figures->reactance < 0 ? " - j" : " + j")
        << number(std::abs(figures->reactance)) << " ohms (pulse " << figures->source_pulse
        << "); average gain " << number(figures->average_gain) << " (" << number(db)
        << " dB), expected " << number(figures->expected_gain) << " for a lossless antenna\n";
  }
}

void write_json(std::ostream& out, const AntennaSummary& antenna,
                const std::vector<Finding>& findings,
                const std::optional<FrequencyFigures>& figures) {
  out << "{\"session\": " << json_string(antenna.session)
      << ", \"frequency_mhz\": " << number(antenna.frequency_mhz)
      << ", \"wires\": " << antenna.wires << ", \"pulses\": " << antenna.pulses
      << ", \"environment\": " << json_string(antenna.environment) << ",\n \"warnings\": [";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    // Each object after the first is preceded by a comma, and every object starts on its own
    // indented line.
    out << (i == 0 ? "\n  " : ",\n  ") << "{\"check\": " << json_string(f.check)
        << ", \"wire\": " << f.wire << ", \"other_wire\": " << f.other_wire
        << ", \"pulse\": " << f.pulse << ", \"value\": " << number(f.value)
        << ", \"limit\": " << number(f.limit) << ", \"unit\": " << json_string(f.unit)
        << ", \"text\": " << json_string(f.text) << "}";
  }
  // An empty list closes on the same line as "[]".
  out << (findings.empty() ? "]" : "\n ]");
  if (figures) {
    out << ",\n \"solved\": {\"frequency_mhz\": " << number(figures->frequency_mhz)
        << ", \"resistance\": " << number(figures->resistance)
        << ", \"reactance\": " << number(figures->reactance)
        << ", \"source_pulse\": " << figures->source_pulse
        << ", \"average_gain\": " << number(figures->average_gain)
        << ", \"expected_gain\": " << number(figures->expected_gain) << "}";
  }
  out << "}\n";
}

}  // namespace vorelix::inspect
