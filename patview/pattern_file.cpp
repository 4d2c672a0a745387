/*
 * Reads an analyzer pattern result file into a PatternFile. read_pattern_file opens the file and
 * hands the stream to read_pattern. read_pattern reads the header with the shared result reader,
 * refuses other kinds and refused counts, reads every row, and passes the rows to take_grid.
 * take_grid recovers the angles from the row order, checks each row against them and fills the
 * three component grids with decibels; figures::grid_problem then checks each grid.
 */
#include "patview/pattern_file.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/fatal_error.h"
#include "resultfile/result_reader.h"

namespace vorelix::patview {
using namespace common;

namespace {

using resultfile::PatternRow;

std::string kind_refusal(char kind, const std::string& name) {
  switch (kind) {
    case 'C':
      // Kinds C, E and H get a message naming the file's actual kind; every other letter gets the
      // generic one.
      return name + " is a currents file, not a pattern file";
    case 'E':
      return name + " is a near electric field file, not a pattern file";
    case 'H':
      return name + " is a near magnetic field file, not a pattern file";
    default:
      return name + " is not a pattern file: its header names no kind of result file";
  }
}

std::string angle_text(float value) {
  // std::to_string writes six decimals, so 45.5 gives "45.500000", trimmed here to "45.5".
  std::string s = std::to_string(value);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// The analyzer writes all zenith angles of one azimuth, then those of the
// next, each angle accumulated the same way for every azimuth: the first
// azimuth's rows give the zenith angles, and every later row must repeat
// them exactly.
void take_grid(const std::vector<PatternRow>& rows, const std::string& name, PatternFile& file) {
  std::size_t nz = 1;
  while (nz < rows.size() && rows[nz].phi == rows[0].phi) ++nz;
  // Example: 3 azimuths of 4 zenith angles give 12 rows and nz 4; 10 rows would leave 2 over and
  // are refused.
  if (rows.size() % nz != 0) {
    throw FatalFileError{"Result file " + name + ": its " + std::to_string(rows.size()) +
                         " directions are not whole azimuths of the " + std::to_string(nz) +
                         " zenith angles of the first azimuth"};
  }
  figures::PatternGrid grid;
  for (std::size_t z = 0; z < nz; ++z)
    grid.zenith_deg.push_back(static_cast<double>(rows[z].theta));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::size_t a = r / nz;
    const PatternRow& first = rows[a * nz];
    if (r % nz == 0) grid.azimuth_deg.push_back(static_cast<double>(first.phi));
    // Angles are compared exactly. Each row's zenith must equal the zenith at the same position in
    // the first azimuth, and its azimuth must equal that of the first row of its block.
    if (rows[r].theta != rows[r % nz].theta || rows[r].phi != first.phi) {
      throw FatalFileError{"Result file " + name + ": direction " + std::to_string(r + 1) +
                           " (zenith " + angle_text(rows[r].theta) + ", azimuth " +
                           angle_text(rows[r].phi) +
                           ") does not continue the grid of zenith and azimuth angles of the "
                           "first " +
                           std::to_string(nz) + " directions"};
    }
  }
  file.total.grid = grid;
  file.theta.grid = grid;
  file.phi.grid = std::move(grid);
  const auto scale = file.kind == 'D' ? figures::GainScale::dbi : figures::GainScale::relative;
  for (Component* c : {&file.total, &file.theta, &file.phi}) c->grid.scale = scale;

  // Kind D rows already hold gains in dBi for the total and the vertical and horizontal
  // components.
  if (file.kind == 'D') {
    for (const PatternRow& row : rows) {
      file.total.grid.gain_db.push_back(static_cast<double>(row.total_db));
      file.theta.grid.gain_db.push_back(static_cast<double>(row.vertical_db));
      file.phi.grid.gain_db.push_back(static_cast<double>(row.horizontal_db));
    }
    return;
  }
  // Kind V: decibels relative to the largest total field.
  std::vector<double> total;
  for (const PatternRow& row : rows) {
    const double et = static_cast<double>(row.e_theta_mag);
    const double ep = static_cast<double>(row.e_phi_mag);
    // The total field is the root sum of squares of the component magnitudes: 3 and 4 V/m give 5.
    total.push_back(std::sqrt(et * et + ep * ep));
    file.total.max_field = std::max(file.total.max_field, total.back());
    file.theta.max_field = std::max(file.theta.max_field, std::fabs(et));
    file.phi.max_field = std::max(file.phi.max_field, std::fabs(ep));
  }
  const double reference = file.total.max_field;
  auto relative_db = [reference](double field) {
    // A zero field, or a file whose fields are all zero, maps to the -999 floor. Half the largest
    // total field gives about -6.02 dB.
    if (reference <= 0 || field <= 0) return -999.0;
    return std::max(-999.0, 20 * std::log10(field / reference));
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Theta and phi are also relative to the largest total field, so neither exceeds 0 dB.
    file.total.grid.gain_db.push_back(relative_db(total[r]));
    file.theta.grid.gain_db.push_back(
        relative_db(std::fabs(static_cast<double>(rows[r].e_theta_mag))));
    file.phi.grid.gain_db.push_back(relative_db(std::fabs(static_cast<double>(rows[r].e_phi_mag))));
  }
}

}  // namespace

PatternFile read_pattern_file(const std::string& name) {
  std::error_code ec;
  // A directory is checked first so that it gets its own message.
  if (std::filesystem::is_directory(name, ec)) {
    throw FatalFileError{"Cannot open file " + name + ": it is a directory, not a file"};
  }
  // Cleared so that errno after a failed open comes from that open.
  errno = 0;
  std::ifstream in(name, std::ios::binary);
  if (!in) throw file_error("open", name);
  return read_pattern(in, name);
}

PatternFile read_pattern(std::istream& in, const std::string& name) {
  PatternFile file;
  file.name = name;
  resultfile::ResultReader reader(in, file.name, "the header is incomplete");
  const resultfile::ResultHeader header = resultfile::read_header(reader);
  if (header.kind != 'D' && header.kind != 'V') {
    throw FatalFileError{kind_refusal(header.kind, name)};
  }
  // The count passes this check against kMaxPatternDirections before it is cast to int and used to
  // size the read.
  if (const auto refusal = resultfile::count_refusal(header, name, kMaxPatternDirections)) {
    throw FatalFileError{*refusal};
  }
  file.kind = header.kind;
  file.power = header.power;
  const int count = static_cast<int>(header.count);
  reader.set_promise("its header promises " + resultfile::count_text(count, "directions"));
  // The analyzer writes fewer than 100 characters a row: a thousand a row
  // leaves room for any spacing and still ends a file that never ends.
  reader.set_max_bytes(resultfile::kMaxResultBytes + static_cast<std::size_t>(count) * 1000);
  if (file.kind == 'V') file.radial_distance = resultfile::read_radial_distance(reader);
  std::vector<PatternRow> rows;
  for (int i = 0; i < count; ++i) rows.push_back(resultfile::read_pattern_row(reader, file.kind));
  reader.expect_line_end();

  take_grid(rows, name, file);
  // Every component grid is checked, and the first problem found ends the read.
  for (const Component* c : {&file.total, &file.theta, &file.phi}) {
    if (const auto problem = figures::grid_problem(c->grid)) {
      throw FatalFileError{"Result file " + name + ": " + *problem};
    }
  }
  return file;
}

}  // namespace vorelix::patview
