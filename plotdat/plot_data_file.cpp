#include "plotdat/plot_data_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

namespace vorelix::plotdat {

namespace {

// Markers are matched within 1e-6, since their values are read back from text.
constexpr PlotPoint kSeparator{1.234, -1.234};
constexpr PlotPoint kEndRow{-1.234, -1.234};

bool is_marker(const PlotPoint& p, const PlotPoint& marker) {
  return std::fabs(p.abscissa - marker.abscissa) < 1e-6 &&
         std::fabs(p.ordinate - marker.ordinate) < 1e-6;
}

std::string where(const std::string& path, std::size_t line) {
  return path + ", line " + std::to_string(line);
}

std::string_view trimmed(std::string_view field) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);
  return field;
}

// A number of the programs' free format: a sign, digits with an optional
// point, an optional exponent (E or D); its value must be finite.
double parse_number(std::string_view text, const std::string& path, std::size_t line) {
  // Fortran-style exponents pass the regex; "1.5D-3" becomes "1.5E-3" below because strtod reads
  // only E. Forms like "inf" or "0x1" never match.
  static const std::regex kNumber(R"([+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?)");
  const std::string field(trimmed(text));
  if (!std::regex_match(field, kNumber)) {
    throw NotPlotData{where(path, line) + ": \"" + field + "\" is not a number"};
  }
  std::string c_number = field;
  for (char& ch : c_number) {
    if (ch == 'D' || ch == 'd') ch = 'E';
  }
  const double value = std::strtod(c_number.c_str(), nullptr);
  // "1E400" matches the regex but overflows to infinity, which is refused here.
  if (!std::isfinite(value)) {
    throw NotPlotData{where(path, line) + ": \"" + field + "\" is not a finite number"};
  }
  return value;
}

// Always returns at least one field: an empty line gives one empty field, and "a,,b" gives three.
std::vector<std::string_view> split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = line.find(separator);
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return fields;
    line.remove_prefix(at + 1);
  }
}

std::string count_of(std::size_t fields) {
  return fields == 1 ? "1 field" : std::to_string(fields) + " fields";
}

}  // namespace

PlotData parse_plot_data(std::string_view contents, const std::string& path) {
  for (char c : contents) {
    // A NUL or any byte above 127 marks a file that is not plain text.
    if (c == '\0' || static_cast<unsigned char>(c) > 127) {
      throw NotPlotData{path + ": not a plot data file (not plain text)"};
    }
  }
  std::vector<std::string_view> lines = split(contents, '\n');
  // A final line end leaves one empty field; dropping it makes an empty file produce no lines. A
  // blank line inside the file fails later as "1 field".
  if (lines.back().empty()) lines.pop_back();  // the line end of the last line
  for (std::string_view& line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  if (lines.empty()) throw NotPlotData{path + ": not a plot data file (it is empty)"};

  PlotData data;
  data.path = path;
  struct Row {
    PlotPoint point;
    std::size_t line;
  };
  std::vector<Row> rows;
  for (std::size_t index = 1; index <= lines.size(); ++index) {
    const std::vector<std::string_view> fields = split(lines[index - 1], ',');
    if (index == 1 && (fields.size() == 4 || fields.size() == 6)) {
      for (std::string_view f : fields) data.ranges.push_back(parse_number(f, path, index));
      data.plot_format = fields.size() == 4 ? 1 : 2;
      continue;
    }
    if (fields.size() != 2) {
      const char* expected =
          index == 1 ? "a range line of 4 or 6 numbers or a row of 2" : "a row of 2 numbers";
      throw NotPlotData{where(path, index) + ": " + count_of(fields.size()) + " where " + expected +
                        " should stand"};
    }
    if (index == 1) data.plot_format = 3;
    const double x = parse_number(fields[0], path, index);
    const double y = parse_number(fields[1], path, index);
    rows.push_back({{x, y}, index});
  }
  // A file holding only a range line has no rows and fails here too.
  if (rows.empty() || !is_marker(rows.back().point, kEndRow)) {
    throw NotPlotData{path + ": does not end with the end row -1.234,-1.234 (incomplete file?)"};
  }
  rows.pop_back();

  std::vector<PlotPoint> current;
  for (const Row& row : rows) {
    // A separator at the start or straight after another one has no curve before it and is
    // refused.
    if (is_marker(row.point, kSeparator)) {
      if (current.empty()) {
        throw NotPlotData{where(path, row.line) + ": a curve separator with no curve before it"};
      }
      data.curves.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(row.point);
    }
  }
  // This also catches a separator placed directly before the end row.
  if (current.empty()) throw NotPlotData{path + ": no curve before the end row"};
  data.curves.push_back(std::move(current));
  return data;
}

PlotData read_plot_data(const std::string& path) {
  std::error_code error;
  // A directory is refused with its own reason. The error_code form of is_directory does not
  // throw, and it returns false for a missing path.
  if (std::filesystem::is_directory(path, error)) {
    throw NotPlotData{path + ": cannot be read (" + std::strerror(EISDIR) + ")"};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw NotPlotData{path + ": cannot be read (" + std::strerror(errno) + ")"};
  // One byte more than the limit is requested, so reading that many shows that the file is too
  // long.
  std::string contents(kMaxPlotDataBytes + 1, '\0');
  file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (file.bad()) throw NotPlotData{path + ": cannot be read (" + std::strerror(errno) + ")"};
  // End of file stops the read without setting badbit; gcount is how much actually arrived.
  contents.resize(static_cast<std::size_t>(file.gcount()));
  if (contents.size() > kMaxPlotDataBytes) {
    throw NotPlotData{path + ": not a plot data file (longer than " +
                      std::to_string(kMaxPlotDataBytes) + " bytes)"};
  }
  return parse_plot_data(contents, path);
}

}  // namespace vorelix::plotdat
