/*
 * Turns "hh:mm:ss" times of day into durations: fields splits a text into hours, minutes and
 * seconds, elapsed_text subtracts with borrows, and show_progress scales a phase's elapsed seconds
 * into a capped estimate of the time left.
 */
#include "common/progress.h"

#include <cmath>
#include <cstdio>

namespace vorelix::common {

namespace {

struct Hms {
  int h, m, s;
};

int two_digits(std::string_view t, std::size_t at) {
  // A text too short to hold a field reads as 0 for that field.
  if (t.size() < at + 2) return 0;
  return (t[at] - '0') * 10 + (t[at + 1] - '0');
}

Hms fields(std::string_view t) { return {two_digits(t, 0), two_digits(t, 3), two_digits(t, 6)}; }

constexpr std::int32_t kMaxDuration = 32767;

}  // namespace

std::string duration_text(int hours, int minutes, int seconds) {
  char buf[32];
  if (hours != 0) {
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", hours, minutes, seconds);
  } else {
    std::snprintf(buf, sizeof buf, "%d:%02d", minutes, seconds);
  }
  return buf;
}

std::string elapsed_text(std::string_view start, std::string_view now) {
  const Hms a = fields(start);
  const Hms b = fields(now);
  int h = b.h - a.h, m = b.m - a.m, s = b.s - a.s;
  if (s < 0) {
    s += 60;
    m -= 1;
  }
  if (m < 0) {
    m += 60;
    h -= 1;
  }
  // After the borrows h is at least -24, and adding one day rights it: 23:59:50 to 00:00:10 gives
  // h -24, m 0, s 20, so "0:20".
  if (h < 0) h += 24;
  return duration_text(h, m, s);
}

void show_progress(TextOut& screen, std::string_view phase_name, std::string_view phase_start,
                   float fraction_done, std::string_view now) {
  const auto percent = static_cast<std::int16_t>(std::lround(fraction_done * 100.0f));
  const Hms a = fields(phase_start);
  const Hms b = fields(now);
  int h = b.h - a.h;
  if (h < 0) h += 24;
  const std::int32_t elapsed = (60 * h + (b.m - a.m)) * 60 + (b.s - a.s);
  // Time left is the elapsed time times the part still to do over the part done: 120 s at 0.25
  // gives 360 s. At fraction 0 the product is infinite, or NaN when nothing has elapsed, and falls
  // to the cap below.
  const float estimate = static_cast<float>(elapsed) * (1.0f / fraction_done - 1.0f);
  std::int32_t remaining = kMaxDuration;
  if (std::isfinite(estimate) && estimate < static_cast<float>(kMaxDuration)) {
    remaining = static_cast<std::int32_t>(std::lround(estimate));
  }
  if (remaining < 0) remaining = 0;
  int minutes = remaining / 60;
  const int seconds = remaining % 60;
  const int hours = minutes / 60;
  minutes %= 60;
  screen.carriage_return()
      .text(phase_name)
      .integer(percent)
      .text("% COMPLETE - APPROX TIME REMAINING ")
      .text(duration_text(hours, minutes, seconds))
      .text("   ");
  screen.flush();
}

}  // namespace vorelix::common
