/*
 * Writes the sweep's port matrices as a Touchstone file and recognises the file names that ask for
 * one. write_touchstone prints the comment lines and the option line. Then, for each frequency, it
 * converts the stored admittance matrix to S-parameters with scattering_from_admittance and prints
 * them in the layout for the port count. Where no S exists, why_none gives the reason for a
 * comment line in place of the data. touchstone_ports reads the port count from a ".sNp"
 * extension, doing its own ASCII lower-casing.
 */
#include "sweep/touchstone.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <ostream>

#include "sweep/port_matrix.h"

namespace vorelix::sweep {

namespace {

// Enough digits to carry a single-precision value through the conversion.
std::string number(double value) {
  // Nine significant digits carry any float through text and back unchanged; 32 bytes hold the
  // longest such number with its sign and exponent.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

// The reasons are tried in order: an unusable load, a singular matrix, then stored admittances
// missing. When none applies, currents and admittances exist and only the conversion to S failed.
std::string why_none(const SweepTable& table, std::size_t f) {
  if (table.unusable_load[f] != 0) {
    return "load no. " + std::to_string(table.unusable_load[f]) +
           " impedance not finite, no currents";
  }
  if (table.singular[f]) return "singular matrix, no currents";
  if (table.admittances[f].empty()) return "a port current is not finite";
  return "I + z0 Y is singular, no S-parameters";
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<int> touchstone_ports(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view tail = name.substr(dot + 1);
  // "s", one to three digits, "p".
  if (tail.size() < 3 || tail.size() > 5 || lower(tail.front()) != 's' ||
      lower(tail.back()) != 'p' || tail[1] == '0') {
    return std::nullopt;
  }
  int ports = 0;
  // The characters between 's' and 'p' must all be digits: "ant.S12P" gives 12, "ant.s1ap" gives
  // nothing, and "ant.s0p" was already refused above.
  for (const char c : tail.substr(1, tail.size() - 2)) {
    if (c < '0' || c > '9') return std::nullopt;
    ports = ports * 10 + (c - '0');
  }
  return ports;
}

void write_touchstone(std::ostream& out, const Band& band, const SweepTable& table, double z0,
                      const std::string& session, std::string_view line_end) {
  const int n = table.source_count;
  const std::string z0_text = number(z0);
  out << "! sweep: S-parameters of the antenna of the session script " << session << ", " << n
      << (n == 1 ? " port" : " ports") << line_end;
  for (int s = 1; s <= n; ++s) {
    out << "! port " << s << ": source " << s << ", pulse "
        << std::lround(table.source_pulse[static_cast<std::size_t>(s - 1)]) << line_end;
  }
  if (n > 1) {
    out << "! a port not driven is short-circuited; the source voltages of the session do not "
           "enter"
        << line_end;
  }
  out << "! reference impedance " << z0_text << " ohms" << line_end;
  out << "# MHZ S RI R " << z0_text << line_end;
  const auto size = static_cast<std::size_t>(n);
  // A failed stream ends the loop; the caller is left to report it.
  for (std::size_t f = 0; f < band.mhz.size() && out; ++f) {
    std::optional<std::vector<std::complex<double>>> s;
    if (table.has_currents(f) && !table.admittances[f].empty()) {
      s = scattering_from_admittance(table.admittances[f], n, z0);
    }
    if (!s) {
      out << "! " << band.text[f] << " MHz left out: " << why_none(table, f) << line_end;
      continue;
    }
    auto pair = [&](std::size_t row, std::size_t column) {
      const std::complex<double>& value = (*s)[row * size + column];
      return number(value.real()) + " " + number(value.imag());
    };
    out << band.text[f];
    if (n == 2) {
      // Two ports are written column by column: S11 S21 S12 S22.
      out << ' ' << pair(0, 0) << ' ' << pair(1, 0) << ' ' << pair(0, 1) << ' ' << pair(1, 1)
          << line_end;
      continue;
    }
    for (std::size_t row = 0; row < size; ++row) {
      for (std::size_t column = 0; column < size; ++column) {
        if (column > 0 && column % 4 == 0) out << line_end;
        // For six ports, row 0 puts F and pairs 1 to 4 on one line and pairs 5 and 6 on the next.
        // A line opened by a break or by a later row starts with its pair, with no blank before
        // it.
        if (column % 4 != 0 || (row == 0 && column == 0)) out << ' ';
        out << pair(row, column);
      }
      out << line_end;
    }
  }
}

}  // namespace vorelix::sweep
