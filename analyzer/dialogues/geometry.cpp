/*
 * Builds the antenna geometry wire by wire, from the geometry deck while session.deck_pending is
 * set and from the keyboard otherwise. connect_wire joins each wire's ends to earlier wires, its
 * coordinates table is written, and segment_wire turns it into pulses and points. A failed
 * segmentation or an empty pulse table drops the deck and returns to the wire-count question.
 * After the antenna geometry report and replace_free_codes, the operator may redo the whole
 * geometry, and the dialogue then moves on to the sources and loads dialogues.
 */
#include "analyzer/dialogues/geometry.h"

#include <cmath>
#include <string>

#include "analyzer/dialogues/dialogue_text.h"
#include "analyzer/dialogues/entry_ranges.h"
#include "analyzer/dialogues/environment.h"
#include "analyzer/dialogues/loads.h"
#include "analyzer/dialogues/sources.h"
#include "analyzer/model/segmentation.h"
#include "common/question.h"

namespace vorelix::analyzer {
using namespace common;

namespace {

// The coordinates table of one wire, written when its connections are known.
void print_coordinates(TextOut& report, const WireEntry& entry, EndCodes codes, Real radius) {
  // The header lines place their columns with zone(), while the number lines below use the fixed
  // tabs 15, 29, 43, 57 and 71, so both layouts must be changed together.
  report.text("            COORDINATES")
      .zone()
      .text("  ")
      .zone()
      .text("  ")
      .zone()
      .text("END         NO. OF")
      .end_line();
  report.text("   X")
      .zone()
      .text("   Y")
      .zone()
      .text("   Z")
      .zone()
      .text("RADIUS     CONNECTION     SEGMENTS")
      .end_line();
  // The end-one line jumps from tab 29 to 57, leaving the radius and segment columns empty; those
  // appear on the end-two line only.
  report.number(entry.end1.x)
      .tab(15)
      .number(entry.end1.y)
      .tab(29)
      .number(entry.end1.z)
      .tab(57)
      .integer(codes.end1_connection)
      .end_line();
  report.number(entry.end2.x)
      .tab(15)
      .number(entry.end2.y)
      .tab(29)
      .number(entry.end2.z)
      .tab(43)
      .number(radius)
      .tab(57)
      .integer(codes.end2_connection)
      .tab(71)
      .number(entry.segment_count)
      .end_line();
}

EndCodes connect_and_print(AnalyzerIo& io, Model& model, int wire, const WireEntry& entry) {
  // The connection search runs before printing because the table shows the end codes it returns.
  const EndCodes codes = connect_wire(model, wire, entry.end1, entry.end2);
  print_coordinates(io.report, entry, codes, model.wires[wire].radius);
  return codes;
}

Vec3 ask_end(AnalyzerIo& io, const Model& model, const char* prompt) {
  for (;;) {
    Vec3 end;
    ask(io.console, prompt, {real_item(end.x), real_item(end.y), real_item(end.z)});
    // Negative z is refused only when over_ground(model) holds; in free space any coordinate
    // within range passes.
    if (end.z < 0 && over_ground(model)) {
      io.console.out().text("Z CANNOT BE NEGATIVE").end_line();
      continue;
    }
    if (!coordinate_accepted(end.x) || !coordinate_accepted(end.y) || !coordinate_accepted(end.z)) {
      io.console.out().text(kCoordinateRangeMessage).end_line();
      continue;
    }
    return end;
  }
}

enum class Entry { done, restart };

// Keyboard entry of wire w, up to and including its connection search.
// Returns restart when the segment count is answered with 0.
Entry keyboard_wire(AnalyzerIo& io, Model& model, int wire, WireEntry& entry, EndCodes& codes) {
  TextOut& screen = io.console.out();
  // blank_line is cleared after a zero-length wire, so the repeated WIRE NO. follows the message
  // directly with no blank line.
  bool blank_line = true;
  for (;;) {
    if (blank_line) screen.end_line();
    blank_line = true;
    screen.text("WIRE NO.").integer(wire).end_line();
    for (;;) {
      // The count is read as a real so that an answer like 2.5 fails the floor test instead of
      // being truncated, while 0 abandons the whole entry back to the wire-count question.
      entry.segment_count = ask_real(io.console, "   NO. OF SEGMENTS");
      if (entry.segment_count == 0) return Entry::restart;
      if (entry.segment_count > 0 && entry.segment_count == std::floor(entry.segment_count)) break;
      screen.text("NUMBER OF SEGMENTS MUST BE A POSITIVE WHOLE NUMBER (0 TO START AGAIN)")
          .end_line();
    }
    entry.end1 = ask_end(io, model, "   END ONE COORDINATES (X,Y,Z)");
    entry.end2 = ask_end(io, model, "   END TWO COORDINATES (X,Y,Z)");
    // Ends that differ by less than single precision can square are as good
    // as equal: the wire would have no direction.
    if (same_point(entry.end1, entry.end2) || wire_length(entry.end1, entry.end2) == 0) {
      screen.text("ZERO LENGTH WIRE.").end_line();
      blank_line = false;
      continue;
    }
    Real radius = 0;
    for (;;) {
      radius = ask_real(io.console, std::string(21, ' ') + "   RADIUS");
      if (radius <= 0) continue;  // asked again without a message
      if (radius >= kMinRadius && radius <= kMaxRadius) break;
      screen.text(kRadiusRangeMessage).end_line();
    }
    // The radius is stored before the connection search, which prints it from model.wires.
    model.wires[wire].radius = radius;
    // WIRE NO. reaches the report only when echoing, whereas the coordinates table from
    // connect_and_print is always written to it.
    if (io.echo()) {
      io.report.text(" ").end_line();
      io.report.text("WIRE NO.").integer(wire).end_line();
    }
    codes = connect_and_print(io, model, wire, entry);
    // Answering Y repeats this wire's whole entry, segment count included, and runs the connection
    // search again on the new ends.
    if (!ask_yes_no(io.console, "CHANGE WIRE NO. " + free_integer(wire) + " (Y/N) ")) {
      return Entry::done;
    }
  }
}

// The antenna geometry report.  Returns false, after the console message,
// when the antenna has no pulse.
bool print_geometry_report(AnalyzerIo& io, const Model& model) {
  TextOut& report = io.report;
  report.text(" ").end_line();
  report.text("                  **** ANTENNA GEOMETRY ****").end_line();
  if (model.pulse_count <= 0) {
    TextOut& screen = io.console.out();
    screen.end_line();
    screen.text("NUMBER OF PULSES IS ZERO....RE-ENTER GEOMETRY").end_line();
    screen.end_line();
    return false;
  }
  for (int k = 1; k <= model.wire_count; ++k) {
    const Wire& wire = model.wires[k];
    report.text(" ").end_line();
    report.text("WIRE NO. ")
        .integer(k)
        .text(" COORDINATES")
        .zone()
        .text("")
        .zone()
        .text("")
        .zone()
        .text("CONNECTION PULSE")
        .end_line();
    report.text("X")
        .zone()
        .text("Y")
        .zone()
        .text("Z")
        .zone()
        .text("RADIUS")
        .zone()
        .text("END1 END2  NO.")
        .end_line();
    // A wire holding no pulses, with first and last pulse both 0, gets a row of dashes and pulse
    // number 0.
    if (wire.first_pulse == 0 && wire.last_pulse == 0) {
      report.text("-")
          .zone()
          .text("-")
          .zone()
          .text("-")
          .zone()
          .text("    -")
          .zone()
          .text(" -    -    0")
          .end_line();
      continue;
    }
    // The whole pulse table is scanned, and only the pulses belonging to wire k are printed.
    for (int p = 1; p <= model.pulse_count; ++p) {
      const Pulse& pulse = model.pulses[p];
      if (pulse.wire != k) continue;
      // The row of pulse p on wire k reads points[2*k+p-1]; for example, wire 2 with pulse 5 reads
      // point 8.
      const Point& centre = model.points[2 * k + p - 1];
      // The mask prints the two connection codes of the pulse and then its number.
      const float fields[3] = {static_cast<float>(pulse.connection[1]),
                               static_cast<float>(pulse.connection[2]), static_cast<float>(p)};
      report.number(centre.x)
          .tab(15)
          .number(centre.y)
          .tab(29)
          .number(centre.z)
          .tab(43)
          .number(wire.radius)
          .tab(57)
          .masked("###  ###   ##", fields)
          .end_line();
    }
  }
  return true;
}

std::int16_t ask_wire_count(AnalyzerIo& io) {
  for (;;) {
    const std::int16_t count = ask_integer(io.console, "NO. OF WIRES");
    // Only counts above kMaxWires are refused here; the caller treats 0 as leaving the dialogue.
    if (count <= kMaxWires) return count;
    io.console.out().text("NUMBER OF WIRES EXCEEDS DIMENSION...").end_line();
  }
}

}  // namespace

void geometry_dialogue(AnalyzerIo& io, Model& model, Session& session, const Constants& constants,
                       GeometryDeck& deck) {
  TextOut& screen = io.console.out();
  // back_to_count marks a return caused by a failed segmentation or an empty pulse table. It
  // suppresses the blank line and, if the deck was in use, abandons it for the keyboard.
  bool back_to_count = false;  // returning to the wire-count question only
  for (;;) {
    if (!back_to_count) screen.end_line();
    if (back_to_count && session.deck_pending) {
      // The deck's geometry could not be used; the records after those
      // already read belong to it, so the geometry comes from the keyboard.
      screen.text("GEOMETRY DECK NOT USED...ENTER THE GEOMETRY AT THE KEYBOARD").end_line();
      session.deck_pending = false;
      deck.close();
    }
    back_to_count = false;

    // While the deck is pending, wire_count already holds the header count set by
    // open_geometry_deck, so the question is skipped.
    if (!session.deck_pending) {
      const std::int16_t count = ask_wire_count(io);
      if (count == 0) {
        // No geometry is left: the tables may hold an abandoned entry, so
        // every command that needs currents says so until G is run again.
        model.wire_count = 0;
        model.pulse_count = 0;
        session.solution_state = SolutionState::matrix_stale;
        deck.close();
        return;
      }
      model.wire_count = count;
    }
    if (io.echo()) {
      io.report.text(" ").end_line();
      io.report.text("NO. OF WIRES:").integer(model.wire_count).end_line();
    }
    // The tables are rebuilt from here on: the solution no longer fits them.
    model.pulse_count = 0;
    session.solution_state = SolutionState::matrix_stale;

    bool restart = false;
    // The loop stops early on a restart answer or a failed segmentation, and both cases go back to
    // the top.
    for (int w = 1; w <= model.wire_count && !restart && !back_to_count; ++w) {
      WireEntry entry;
      EndCodes codes;
      if (session.deck_pending) {
        // read_deck_wire throws QuitProgram for an unusable record, so a wire that returns here
        // has passed its checks.
        entry = read_deck_wire(io, model, session, deck, w);
        codes = connect_and_print(io, model, w, entry);
      } else if (keyboard_wire(io, model, w, entry, codes) == Entry::restart) {
        restart = true;
        break;
      }
      // segment_wire returns false when the wire's pulses would not fit the pulse table.
      if (!segment_wire(model, w, entry.end1, entry.end2, entry.segment_count, codes)) {
        screen.text("PULSE NUMBER EXCEEDS DIMENSION").end_line();
        deck.close();
        back_to_count = true;
      }
    }
    if (restart || back_to_count) continue;
    if (!print_geometry_report(io, model)) {
      back_to_count = true;
      continue;
    }
    // The report shows free ends as 0; the solver needs their final codes.
    replace_free_codes(model);

    screen.end_line();
    // On success the deck is closed and cleared. A geometry taken from the deck is offered the
    // change question only when the report is the console.
    deck.close();
    bool ask_change = true;
    if (session.deck_pending) {
      session.deck_pending = false;
      ask_change = !io.echo();
    }
    // Y redoes the geometry from the wire-count question.
    if (ask_change && ask_yes_no(io.console, "    CHANGE GEOMETRY (Y/N) ")) continue;
    break;
  }
  // Sources and loads follow only an accepted geometry; a wire count of 0 returns before them.
  sources_dialogue(io, model, session, constants);
  loads_dialogue(io, model, session);
  session.solution_state = SolutionState::matrix_stale;
}

void geometry_command(AnalyzerIo& io, Model& model, Session& session, const Constants& constants,
                      GeometryDeck& deck) {
  // The environment dialogue runs first, resetting radial_count, because the geometry's ground
  // connections depend on it.
  environment_dialogue(io, model);
  geometry_dialogue(io, model, session, constants, deck);
}

}  // namespace vorelix::analyzer
