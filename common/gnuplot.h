// Pictures drawn by gnuplot, the one way every program of the system draws.
//
// Nothing a user typed ever becomes gnuplot code:
// - texts (titles, labels, legends) enter the script only as data, through
//   gnuplot_text(): a single-quoted gnuplot string, in which gnuplot does no
//   backquote, macro or escape processing, with a quote inside doubled; a
//   text holding a control character (a line end would end the string) is
//   refused;
// - numbers go to data files whose names the program makes, in a private
//   temporary directory that is gnuplot's working directory and is removed
//   afterwards;
// - gnuplot is started without a shell, reads the script on its standard
//   input and writes the picture to its standard output (the script never
//   names an output file); the caller writes the bytes where they belong.
// The terminal must be set "noenhanced", so that no character of a text is
// taken as markup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorelix::common {

// gnuplot could not draw the picture, or a text cannot be drawn; `message`
// says why (without the program's name).
struct GnuplotError {
  std::string message;
};

// `text` as a gnuplot string literal ('It''s' for It's).  Throws GnuplotError
// naming `what` ("--title", "the session name") when the text holds a
// control character (codes 0 to 31 and 127).
std::string gnuplot_text(std::string_view text, std::string_view what);

// A number as gnuplot reads it back exactly; a value that is not finite is
// written NaN, which gnuplot leaves out of a curve.
std::string gnuplot_number(double value);

// The literal naming data file `index` (0, 1, ...) of a run_gnuplot call, for
// the script's plot commands ('data0.txt').
std::string gnuplot_data_file(std::size_t index);

// Runs gnuplot on `script` with `data_files[i]` readable under the name
// gnuplot_data_file(i), and returns the picture gnuplot wrote to its
// standard output.  gnuplot's messages are shown only when it fails: the
// GnuplotError then gives the reason (gnuplot missing, its exit status, the
// signal that ended it, an empty picture) and gnuplot's own lines.  The
// temporary directory is removed in every case; an interrupt or termination
// signal arriving meanwhile takes effect after the removal.
std::string run_gnuplot(const std::string& script, const std::vector<std::string>& data_files);

}  // namespace vorelix::common
