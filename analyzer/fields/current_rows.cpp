#include "analyzer/fields/current_rows.h"

#include "analyzer/fields/magnitude_phase.h"

namespace vorelix::analyzer {

namespace {

// A pulse number of 0 reads as a connection code of 0.
int code_of(const Model& model, int pulse, int half) {
  return pulse == 0 ? 0 : model.pulses[pulse].connection[half];
}

class RowWriter {
 public:
  RowWriter(const Constants& constants, WireRows& out) : constants_(constants), out_(out) {}

  void add(char label, int pulse, Real re, Real im) {
    CurrentRow& row = out_.rows[out_.count++];
    row.label = label;
    row.pulse = pulse;
    row.re = re;
    row.im = im;
    const MagnitudePhase mp = magnitude_phase(constants_, re, im);
    row.magnitude = mp.magnitude;
    row.phase = mp.phase;
  }
  void add_pulse(const Solution& solution, int p) {
    add('P', p, solution.current_re[p], solution.current_im[p]);
  }
  void add_end(const EndCurrent& end) { add(end.label, 0, end.re, end.im); }

 private:
  const Constants& constants_;
  WireRows& out_;
};

}  // namespace

EndCurrent end_current(const Model& model, const Solution& solution, int w, int e, int p, int c) {
  EndCurrent end;
  if (c != 0 && c != w) {
    // This wire's own pulse straddles the end.
    end.label = 'J';
    end.re = solution.current_re[p];
    end.im = solution.current_im[p];
  }
  for (int v = 1; v <= model.wire_count; ++v) {
    if (v == w) continue;
    const int fv = model.wires[v].first_pulse;
    const int lv = model.wires[v].last_pulse;
    int a, pa, b, pb;
    if (e == 1) {
      a = code_of(model, fv, 1);
      pa = fv;
      b = code_of(model, lv, 2);
      pb = lv;
    } else {
      a = code_of(model, lv, 2);
      pa = lv;
      b = code_of(model, fv, 1);
      pb = fv;
    }
    if (a == -w) {
      // The half of pulse pa that lies on w runs against w's direction.
      end.re = end.re - solution.current_re[pa];
      end.im = end.im - solution.current_im[pa];
      end.label = 'J';
    }
    if (b == w) {
      end.re = end.re + solution.current_re[pb];
      end.im = end.im + solution.current_im[pb];
      end.label = 'J';
    }
  }
  return end;
}

WireRows current_rows(const Model& model, const Constants& constants, const Solution& solution,
                      int w) {
  WireRows out;
  RowWriter rows(constants, out);
  const Wire& wire = model.wires[w];
  int f = wire.first_pulse;
  int l = wire.last_pulse;
  const bool on_ground = over_ground(model);

  int c1 = code_of(model, f, 1);
  if (f == 0 && l == 0) c1 = w;

  bool pulse_rows = true;
  if (on_ground && wire.ground_end == -1) {
    // The grounded end's current is that of the ground pulse f, which gets
    // an ordinary pulse row.
    if (l < f) l = f;
  } else {
    const EndCurrent end_one = end_current(model, solution, w, 1, f, c1);
    rows.add_end(end_one);
    if (f == 0) {
      pulse_rows = false;
    } else if (c1 != w && end_one.label == 'J') {
      // The junction pulse this wire owns was just shown as the junction row.
      f = f + 1;
    }
  }
  if (pulse_rows) {
    for (int p = f; p <= l - 1; ++p) rows.add_pulse(solution, p);
  }

  int c2 = code_of(model, l, 2);
  if (f == 0 && l == 0) c2 = w;

  if (on_ground && wire.ground_end == 1) {
    rows.add_pulse(solution, l);
    return out;
  }
  const EndCurrent end_two = end_current(model, solution, w, 2, l, c2);
  if ((f == 0 && l == 0) || l < f) {
    rows.add_end(end_two);
  } else if (c2 == w || end_two.label != 'J') {
    rows.add_pulse(solution, l);
    rows.add_end(end_two);
  } else {
    // End two joined to an earlier wire: its row already holds pulse l.
    rows.add_end(end_two);
  }
  return out;
}

}  // namespace vorelix::analyzer
