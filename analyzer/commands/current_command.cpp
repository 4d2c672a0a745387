/*
 * Writes the CURRENT DATA section of the report, then offers to save the same currents to a result
 * file. For each wire from 1 to model.wire_count it takes that wire's rows from current_rows and
 * prints a heading and one line per row. It asks until the answer is Y or N. On N it returns with
 * only the report written. On Y it creates a ResultFile and writes a header line of wire count,
 * total power and the kind letter C. Each wire's rows follow as comma-separated numbers, with a
 * terminator row after each wire; current_rows is called again for the file.
 */
#include "analyzer/commands/current_command.h"

#include <fstream>
#include <string>

#include "analyzer/commands/result_file.h"
#include "analyzer/fields/current_rows.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// Prints a blank line, the wire number, two heading lines and then one line per row, in the order
// current_rows gave them.
void write_report_block(TextOut& report, const WireRows& block, int wire) {
  report.text(" ").end_line();
  report.text("WIRE NO. ").integer(wire).text(":").end_line();
  report.text("PULSE")
      .zone()
      .text("REAL")
      .zone()
      .text("IMAGINARY")
      .zone()
      .text("MAGNITUDE")
      .zone()
      .text("PHASE")
      .end_line();
  report.text(" NO.")
      .zone()
      .text("(AMPS)")
      .zone()
      .text("(AMPS)")
      .zone()
      .text("(AMPS)")
      .zone()
      .text("(DEGREES)")
      .end_line();
  for (int i = 0; i < block.count; ++i) {
    const CurrentRow& row = block.rows[i];
    // A row labelled 'P' shows its pulse number in the first column; any other label is printed as
    // its single character.
    if (row.label == 'P') {
      report.integer(row.pulse);
    } else {
      report.text(std::string_view(&row.label, 1));
    }
    report.zone()
        .number(row.re)
        .tab(29)
        .number(row.im)
        .tab(43)
        .number(row.magnitude)
        .tab(57)
        .number(row.phase)
        .end_line();
  }
}

// Writes only the four numbers of each row; the label and pulse number are left out, so wires are
// told apart only by the terminator row.
void write_file_block(TextOut& file, const WireRows& block) {
  for (int i = 0; i < block.count; ++i) {
    const CurrentRow& row = block.rows[i];
    file.number(row.re)
        .text(",")
        .number(row.im)
        .text(",")
        .number(row.magnitude)
        .text(",")
        .number(row.phase)
        .end_line();
  }
  // A row of four exact ones ends a wire for the reader: no current row can
  // hold it (the magnitude of 1 + j1 is not 1).
  file.text(" 1 , 1 , 1 , 1").end_line();
}

}  // namespace

void current_command(AnalyzerIo& io, const Model& model, const Constants& constants,
                     const Solution& solution) {
  io.report.text(" ").end_line();
  io.report.text(constants.star_rule)
      .text("    CURRENT DATA    ")
      .text(constants.star_rule)
      .end_line();
  for (int w = 1; w <= model.wire_count; ++w) {
    write_report_block(io.report, current_rows(model, constants, solution, w), w);
  }

  std::string answer;
  // Any answer other than Y or N asks again; the report already holds the currents whatever is
  // answered.
  do {
    io.console.out().end_line();
    answer = ask_text(io.console, "SAVE CURRENTS TO A FILE (Y/N) ");
  } while (answer != "Y" && answer != "N");
  if (answer == "N") return;

  io.report.text(" ").end_line();
  ResultFile file(io, {"FILENAME (NAME.OUT) "});
  io.report.text(" ").end_line();
  // Header line, e.g. "2,<total power>,C" for a model of two wires.
  file.out().integer(model.wire_count).text(",").number(solution.total_power).text(",C");
  file.out().end_line();
  for (int w = 1; w <= model.wire_count; ++w) {
    write_file_block(file.out(), current_rows(model, constants, solution, w));
  }
  // Closing flushes and checks the last writes, so a failed write is caught here.
  file.close();
}

}  // namespace vorelix::analyzer
