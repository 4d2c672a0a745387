#include "sweep/sweep_plot.h"

#include <sys/wait.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <sstream>

#include "sweep/resonances.h"
#include "sweep/sweep_error.h"
#include "sweep/sweep_report.h"

namespace vorelix::sweep {

namespace {

// A gnuplot string in single quotes: a quote inside is doubled.
std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) {
    q += c;
    if (c == '\'') q += '\'';
  }
  return q + "'";
}

std::string number(double value) {
  if (!std::isfinite(value)) return "NaN";  // gnuplot leaves such a point out
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

}  // namespace

std::string plot_script(const Band& band, const SweepTable& table, double z0, PlotFormat format,
                        const std::string& output, const std::string& title) {
  std::ostringstream s;
  if (format == PlotFormat::png) {
    s << "set terminal pngcairo size 960,600 font 'sans,10'\n";
  } else {
    s << "set terminal svg size 960,600 font 'sans,10'\n";
  }
  s << "set output " << quoted(output) << "\n";
  s << "set title " << quoted(title) << " noenhanced\n";
  s << "set xlabel 'frequency (MHz)'\n";
  s << "set ylabel 'SWR (z0 " << number(z0) << " ohms)'\n";
  s << "set y2label 'R, X (ohms)'\n";
  s << "set ytics nomirror\nset y2tics\nset grid\nset y2zeroaxis lt 0\n";
  s << "set key top left opaque box\n";
  s << "set xrange [" << number(std::strtod(band.text.front().c_str(), nullptr)) << ":"
    << number(std::strtod(band.text.back().c_str(), nullptr)) << "]\n";

  double largest_swr = 1;
  std::ostringstream data, marks;
  int arrow = 0;
  for (int source = 1; source <= table.source_count; ++source) {
    const std::vector<BandPoint> points = source_points(band, table, source, z0);
    data << "$source" << source << " << EOD\n";
    for (const BandPoint& p : points) {
      if (!p.valid) {
        data << number(p.mhz) << " NaN NaN NaN\n";
        continue;
      }
      if (std::isfinite(p.swr) && p.swr > largest_swr) largest_swr = p.swr;
      data << number(p.mhz) << ' ' << number(p.swr) << ' ' << number(p.r) << ' ' << number(p.x)
           << "\n";
    }
    data << "EOD\n";
    marks << "$resonances" << source << " << EOD\n";
    for (const Resonance& r : find_resonances(points)) {
      ++arrow;
      s << "set arrow " << arrow << " from " << number(r.mhz) << ", graph 0 to " << number(r.mhz)
        << ", graph 1 nohead dashtype 2 linecolor rgb 'gray40'\n";
      char label[48];
      std::snprintf(label, sizeof label, "%.5g MHz", r.mhz);
      s << "set label " << arrow << ' ' << quoted(label) << " at " << number(r.mhz)
        << ", graph 0.04 left offset 0.4,0\n";
      marks << number(r.mhz) << " 0\n";
    }
    marks << "EOD\n";
  }
  s << (largest_swr > 10 ? "set logscale y\nset yrange [1:*]\n" : "set yrange [1:*]\n");
  s << data.str() << marks.str();
  s << "plot ";
  for (int source = 1; source <= table.source_count; ++source) {
    const std::string name =
        table.source_count > 1 ? " (source " + std::to_string(source) + ")" : "";
    const std::string block = "$source" + std::to_string(source);
    if (source > 1) s << ", ";
    s << block << " using 1:2 axes x1y1 with lines linewidth 2 title 'SWR" << name << "', " << block
      << " using 1:3 axes x1y2 with lines linewidth 1.5 title 'R" << name << "', " << block
      << " using 1:4 axes x1y2 with lines linewidth 1.5 title 'X" << name << "', $resonances"
      << source << " using 1:2 axes x1y2 with points pointtype 7 pointsize 1.2 "
      << (source == 1 ? "title 'resonance'" : "notitle");
  }
  s << "\n";
  return s.str();
}

void run_gnuplot(const std::string& script) {
  // A gnuplot that is missing or stops early closes the pipe: the write must
  // fail with an error, not end this program with SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  std::FILE* pipe = ::popen("gnuplot", "w");
  bool written = false;
  int status = -1;
  if (pipe != nullptr) {
    written = std::fwrite(script.data(), 1, script.size(), pipe) == script.size();
    status = ::pclose(pipe);
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  if (pipe == nullptr) throw SweepError{"cannot start gnuplot"};
  if (!written || status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    const bool missing = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 127;
    throw SweepError{missing ? "cannot draw the plot: gnuplot not found (install gnuplot)"
                             : "cannot draw the plot: gnuplot failed"};
  }
}

}  // namespace vorelix::sweep
