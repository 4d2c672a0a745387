/*
 * Turns the cards of a NEC deck into the wires of the geometry deck, one line per call. read takes
 * the card's name, passes over blank lines and CM and CE comments, refuses card kinds that would
 * change the structure, hands SY definitions to the symbol table, sends geometry cards to
 * geometry_card and records every other kind once in skipped_. geometry_card reads GW through
 * read_gw_card and the other geometry cards through Fields, judges the wire and segment limits
 * before anything is made, and keeps a change only when every value fits the deck's real. The
 * symbols and wires_ last from card to card, so the cards act in deck order.
 */
#include "deckconv/deck_cards.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "deckconv/card_fields.h"
#include "deckconv/gw_card.h"

namespace vorelix::deckconv {

namespace {

// A card name and the reason that ends its refusal message.
struct RefusedKind {
  const char* name;
  const char* reason;
};

// Cards that change the structure but have no place in the geometry deck:
// converting without them would give a different antenna.
constexpr RefusedKind kRefusedKinds[] = {
    {"SP", "surface patches cannot be converted"},
    {"SM", "surface patches cannot be converted"},
    {"SC", "surface patches cannot be converted"},
    {"GC", "tapered wires cannot be converted"},
    {"GF", "a structure read from a file cannot be converted"},
};

std::string prefix(const std::string& name, std::size_t line_number) {
  return name + " card, line " + std::to_string(line_number) + ": ";
}

// Total segments over all wires, the base of every limit check.
int segments_of(const Wires& wires) {
  int total = 0;
  for (const Wire& w : wires) total += w.segments;
  return total;
}

// The numeric fields of a card other than GW; fields missing at the end read
// as 0, as the peer reads them.
class Fields {
 public:
  // Only references are kept, so a Fields must not outlive the symbols or the field list it reads.
  Fields(const Symbols& symbols, const std::vector<std::string>& fields)
      : symbols_(symbols), fields_(fields) {}

  // Once fault is set every later read gives 0 without reading, so only the first fault is
  // reported; a value that is not finite is still returned, with fault set.
  double real(std::size_t k) {
    if (k >= fields_.size() || fault) return 0;
    const FieldValue v = symbols_.read(fields_[k]);
    if (v.error) {
      fault = *v.error;
    } else if (!std::isfinite(v.value)) {
      fault = "field " + std::to_string(k + 1) + " is not a finite number";
    }
    return v.value;
  }

  // Fields the peer reads as integers must hold whole numbers.
  int whole(std::size_t k) {
    const double v = real(k);
    if (fault) return 0;
    // Fractions and magnitudes above 1e9 are refused before the cast to int: 2.5 and 3e10 fault,
    // -4 passes.
    if (v != std::floor(v) || std::fabs(v) > 1e9) {
      fault = "field " + std::to_string(k + 1) + " must be a whole number";
      return 0;
    }
    return static_cast<int>(v);
  }

  // The first fault of the reads so far; callers test it once after a group of reads.
  std::optional<std::string> fault;

 private:
  const Symbols& symbols_;
  const std::vector<std::string>& fields_;
};

// Every coordinate and radius must fit the geometry deck's 4-byte real.
std::optional<std::string> deck_range_fault(const Wires& wires) {
  // The negated comparisons also refuse NaN, which fails every <=.
  const auto largest = static_cast<double>(largest_deck_real());
  for (const Wire& w : wires) {
    for (double e : w.ends) {
      if (!(std::fabs(e) <= largest)) return "a coordinate is too large for the geometry deck";
    }
    if (!(w.radius <= largest)) return "a wire radius is too large for the geometry deck";
    // A radius that becomes 0 or subnormal as a float is refused too.
    if (!(static_cast<float>(w.radius) >= FLT_MIN)) return "a wire radius must be positive";
  }
  return std::nullopt;
}

// A card name as it is listed: two letters or digits as they are; anything
// else (an indented card, a short line, other characters) quoted, with
// characters that cannot be shown as '?'.
std::string shown_name(const std::string& name) {
  // "GW" is listed as it is, while " G" is listed quoted with its blank, and a tab becomes '?'.
  auto plain = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  if (name.size() == 2 && plain(name[0]) && plain(name[1])) return name;
  std::string shown = "\"";
  for (char c : name) shown += (c >= ' ' && c <= '~') ? c : '?';
  return shown + "\"";
}

}  // namespace

// Nothing when no kind was skipped; otherwise the kinds in the order they were first met.
std::optional<std::string> skipped_cards_line(const std::vector<std::string>& kinds) {
  if (kinds.empty()) return std::nullopt;
  std::string line = "Cards without geometry not converted:";
  for (const std::string& k : kinds) line += " " + k;
  return line + " (enter sources, loads and ground in analyzer)";
}

CardResult DeckCards::read(std::string_view line, std::size_t line_number) {
  const std::string name = card_name(line);
  CardResult result;
  // A line of only blanks and tabs gives an empty result: no echo, no note, no refusal.
  if (line.find_first_not_of(" \t") == std::string_view::npos) return result;  // a blank line
  if (name == "CM" || name == "CE") return result;
  for (const RefusedKind& kind : kRefusedKinds) {
    if (name == kind.name) {
      result.echo = true;
      result.refusal = prefix(name, line_number) + kind.reason + ".";
      return result;
    }
  }
  if (name == "SY") {
    result.echo = true;
    // The definitions are the text after the name up to a comment; blanks
    // may stand anywhere in them.
    std::string_view text = line.substr(2);
    text = text.substr(0, text.find_first_of("'!"));
    // define returns a fault text when the definitions cannot be taken; the card is echoed either
    // way.
    if (const auto fault = symbols_.define(text)) {
      result.refusal = prefix(name, line_number) + *fault + ".";
    }
    return result;
  }
  const CardImage card = split_card(line);
  if (name == "GW" || name == "GA" || name == "GH" || name == "GM" || name == "GR" ||
      name == "GX" || name == "GS") {
    return geometry_card(name, card.fields, line_number);
  }
  // The shown form is stored once, so each skipped kind is listed a single time.
  const std::string kind = shown_name(name);
  if (std::find(skipped_.begin(), skipped_.end(), kind) == skipped_.end()) {
    skipped_.push_back(kind);
  }
  return result;
}

CardResult DeckCards::geometry_card(const std::string& name, const std::vector<std::string>& fields,
                                    std::size_t line_number) {
  CardResult result;
  result.echo = true;
  // Counted before this card adds anything; GW receives it with the wire count so read_gw_card can
  // judge its own limits.
  const int segment_total = segments_of(wires_);
  if (name == "GW") {
    CardImage card{name, fields};
    Wire wire;
    result.refusal = read_gw_card(card, line_number, symbols_, segment_total,
                                  static_cast<int>(wires_.size()), wire);
    // The wire is kept only when the card was not refused.
    if (!result.refusal) wires_.push_back(wire);
    return result;
  }

  Fields f(symbols_, fields);
  // Sets the refusal and returns a copy of result, so it is used as `return refuse(...)`.
  auto refuse = [&](const std::string& reason) {
    result.refusal = prefix(name, line_number) + reason + ".";
    return result;
  };
  // The wires and segments a card will make, judged before they are made.
  auto over_limits = [&](double wires, double segments) {
    // Counts are doubles so that products such as wires times copies cannot overflow; 10 wires
    // under a GR card of 4 occurrences are judged as 40.
    if (segments <= kSegmentLimit && wires <= kWireLimit) return false;
    result.notes.push_back(
        prefix(name, line_number) + "the deck would have " +
        std::to_string(static_cast<long long>(std::min(wires, 1e15))) + " wires with " +
        std::to_string(static_cast<long long>(std::min(segments, 1e15))) + " segments.");
    // When both limits are passed, the segment limit's message is the one given.
    result.refusal = segments > kSegmentLimit ? segment_limit_message() : wire_limit_message();
    return true;
  };
  const double n = static_cast<double>(wires_.size());
  const double s = segment_total;

  if (name == "GA" || name == "GH") {
    Wires made;
    if (name == "GA") {
      const int tag = f.whole(0), segments = f.whole(1);
      const double arc_radius = f.real(2), first = f.real(3), last = f.real(4), radius = f.real(5);
      if (f.fault) return refuse(*f.fault);
      if (segments < 1) return refuse("the number of segments must be positive");
      // An arc from 0 to 400 degrees is refused; from 10 to 370 passes.
      if (std::fabs(last - first) > 360) return refuse("the arc is longer than 360 degrees");
      if (over_limits(n + segments, s + segments)) return result;
      made = arc(tag, segments, arc_radius, first, last, radius);
    } else {
      Helix h;
      h.tag = f.whole(0);
      h.segments = f.whole(1);
      h.spacing = f.real(2);
      h.length = f.real(3);
      h.a1 = f.real(4);
      h.b1 = f.real(5);
      h.a2 = f.real(6);
      h.b2 = f.real(7);
      h.wire_radius = f.real(8);
      if (f.fault) return refuse(*f.fault);
      if (h.segments < 1) return refuse("the number of segments must be positive");
      if (h.spacing == 0) return refuse("the spacing of the turns must not be 0");
      if (h.length == 0) return refuse("the length must not be 0");
      if (over_limits(n + h.segments, s + h.segments)) return result;
      made = helix(h);
    }
    if (const auto fault = deck_range_fault(made)) return refuse(*fault);
    result.notes.push_back(prefix(name, line_number) + std::to_string(made.size()) +
                           (made.size() == 1 ? " wire" : " wires") + ", one per segment.");
    wires_.insert(wires_.end(), made.begin(), made.end());
    return result;
  }

  // The change is made on a copy and replaces wires_ only after the range check, so a refused card
  // leaves the earlier wires as they were.
  Wires changed = wires_;
  if (name == "GS") {
    const double factor = f.real(2);
    if (f.fault) return refuse(*f.fault);
    if (!(factor > 0)) return refuse("the scale factor must be positive");
    scale(changed, factor);
  } else if (name == "GM") {
    Move m;
    m.tag_increment = f.whole(0);
    m.copies = f.whole(1);
    m.rotate_x_deg = f.real(2);
    m.rotate_y_deg = f.real(3);
    m.rotate_z_deg = f.real(4);
    m.shift_x = f.real(5);
    m.shift_y = f.real(6);
    m.shift_z = f.real(7);
    const double from = f.real(8);
    if (f.fault) return refuse(*f.fault);
    if (m.copies < 0) return refuse("the number of copies must not be negative");
    // Keeps the value within the range that lround can give as an int.
    if (std::fabs(from) > 1e9) return refuse("no wire has that tag");
    // The peer reads the first tag from a real field, rounded.
    m.from_tag = static_cast<int>(std::lround(from));
    // Finds the first wire with the tag, or the first wire when the tag is 0; when no wire has the
    // tag, first equals the wire count and the limit check is skipped.
    std::size_t first = 0;
    while (m.from_tag != 0 && first < wires_.size() && wires_[first].tag != m.from_tag) ++first;
    // With 5 wires, the tag found at index 2 and 3 copies, 3 wires are moved and the deck is
    // judged at 5 + 3 × 3 = 14 wires.
    const double moved = n - static_cast<double>(first);
    const double moved_segments =
        s - segments_of(Wires(wires_.begin(), wires_.begin() + static_cast<long>(first)));
    if (first < wires_.size() && over_limits(n + moved * m.copies, s + moved_segments * m.copies)) {
      return result;
    }
    if (const auto fault = move(changed, m)) return refuse(*fault);
  } else if (name == "GR") {
    const int increment = f.whole(0), occurrences = f.whole(1);
    if (f.fault) return refuse(*f.fault);
    if (occurrences < 1) return refuse("the structure must occur at least once");
    if (over_limits(n * occurrences, s * occurrences)) return result;
    rotate_copies(changed, increment, occurrences);
  } else {  // GX
    const int increment = f.whole(0), planes = f.whole(1);
    if (f.fault) return refuse(*f.fault);
    if (planes < 0) return refuse("the reflection field must not be negative");
    // The digits name the planes: 110 reflects in x and y, giving factor 4, and 101 in x and z.
    const bool x = planes / 100 != 0, y = planes / 10 % 10 != 0, z = planes % 10 != 0;
    const double factor = (x ? 2 : 1) * (y ? 2 : 1) * (z ? 2 : 1);
    if (over_limits(n * factor, s * factor)) return result;
    if (const auto fault = reflect(changed, increment, x, y, z)) return refuse(*fault);
  }
  if (const auto fault = deck_range_fault(changed)) return refuse(*fault);
  wires_ = std::move(changed);
  return result;
}

}  // namespace vorelix::deckconv
