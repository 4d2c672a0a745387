// The figures of a pattern file as text: the table patview prints by
// default, and the same figures as JSON for scripts.
#pragma once

#include <string>

#include "figures/pattern_figures.h"
#include "patview/pattern_file.h"

namespace vorelix::patview {

struct ComponentFigures {
  const Component* component;
  figures::PatternFigures figures;
  bool radiates;  // some direction has a gain above -999 dB
};

struct FileFigures {
  const PatternFile* file;
  ComponentFigures total, theta, phi;
};

FileFigures file_figures(const PatternFile& file, const figures::FigureOptions& options);

std::string figure_table(const FileFigures& figures);
std::string figure_json(const FileFigures& figures);

// What the average stands for, in words: "over the whole sphere: the
// radiated power is 0.99851 of the input power", ...
std::string coverage_text(const figures::PatternFigures& f, bool dbi);

// Numbers as the table writes them: angles to 2 decimals without trailing
// zeros, decibels to 2 decimals.
std::string angle_text(double degrees);
std::string db_text(double db);

}  // namespace vorelix::patview
