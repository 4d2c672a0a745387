// Each check against a small antenna that trips it and a near neighbour that
// does not.
#include "inspect/checks.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analyzer/model/constants.h"
#include "support/model_builder.h"

namespace vorelix::inspect {
namespace {
using analyzer::Model;
using test_support::WireDescription;

// One fixture: which environment to build, the wires, an optional callback run on the built model,
// and the name of the check it must trip.
struct Case {
  const char* name;
  float environment;  // +1 free space, -1 perfect ground
  std::vector<WireDescription> wires;
  // Runs after build has put in the default source, so it may overwrite that source or add others.
  std::function<void(Model&)> extra;  // sources and loads
  // An empty string means the run must report no finding from any check, so each such case is a
  // near neighbour for all of them.
  const char* expected;               // the check that warns, or "" for none
};

// 299.8 MHz: a wavelength of 1 m.
Model build(const Case& c) {
  const analyzer::Constants constants = analyzer::make_constants();
  Model model = test_support::build_model(constants, 299.8f, c.environment, c.wires);
  // Every fixture starts with one source, in slot 1, which some cases below move or duplicate; the
  // source slots are filled from 1.
  model.source_count = 1;
  model.sources[1] = {1, 1, 0};
  if (c.extra) c.extra(model);
  return model;
}

// Reduces the findings to their check names, the form the table of cases is compared against.
std::vector<std::string> names(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const Finding& f : findings) out.push_back(f.check);
  return out;
}

// Replaces any loads with one per pulse from first to last, writing ohms_first into
// coefficient[1][1] of the first and ohms_rest into the rest; with 1, 4, 20, 10 the loads read 20,
// 10, 10, 10.
void load_every_pulse(Model& model, int first, int last, float ohms_first, float ohms_rest) {
  model.load_count = 0;
  for (int p = first; p <= last; ++p) {
    // Pre-incrementing puts the first load in slot 1 and leaves load_count equal to the number of
    // loads written.
    auto& load = model.loads[static_cast<std::size_t>(++model.load_count)];
    load.pulse = static_cast<float>(p);
    load.coefficient[1][1] = p == first ? ohms_first : ohms_rest;
  }
}

// 21 segments over 0.48 m at a 1 m wavelength are 0.023 wavelengths each; several cases reuse this
// dipole.
const WireDescription kDipole{21, {0, 0, -0.24f}, {0, 0, 0.24f}, 0.001f};

// Where they can, cases come in pairs that differ in one respect: the crossing wire and the one
// 0.01 m off it, ends 5 mm apart and ends joined, equal and unequal loads; a 5-segment wire has 4
// pulses, which load_every_pulse loads from 1 to 4.
const std::vector<Case> kCases = {
    {"dipole", 1, {kDipole}, nullptr, ""},
    {"long segments", 1, {{3, {0, 0, -0.24f}, {0, 0, 0.24f}, 0.001f}}, nullptr, "segment_too_long"},
    {"short segments",
     1,
     {{21, {0, 0, -0.0005f}, {0, 0, 0.0005f}, 1e-6f}},
     nullptr,
     "segment_too_short"},
    {"fractional segment count",
     1,
     {{20.5f, {0, 0, -0.24f}, {0, 0, 0.24f}, 0.001f}},
     nullptr,
     "segment_count_not_whole"},
    {"thick segments",
     1,
     {{21, {0, 0, -0.24f}, {0, 0, 0.24f}, 0.02f}},
     nullptr,
     "segment_too_thick"},
    {"crossing",
     1,
     {kDipole, {9, {-0.2f, 0, 0.01f}, {0.2f, 0, 0.01f}, 0.001f}},
     nullptr,
     "wires_cross"},
    {"passing clear",
     1,
     {kDipole, {9, {-0.2f, 0.01f, 0.01f}, {0.2f, 0.01f, 0.01f}, 0.001f}},
     nullptr,
     ""},
    {"duplicate", 1, {kDipole, kDipole}, nullptr, "duplicate_wire"},
    {"overlap", 1, {kDipole, {9, {0, 0, 0}, {0, 0, 0.4f}, 0.001f}}, nullptr, "overlapping_wires"},
    {"end on middle",
     1,
     {kDipole, {9, {0, 0, 0.05f}, {0.2f, 0, 0.05f}, 0.001f}},
     nullptr,
     "end_on_wire_middle"},
    {"ends near, not joined",
     1,
     {{10, {0, 0, -0.24f}, {0, 0, 0}, 0.001f}, {10, {0, 0, 0.005f}, {0, 0, 0.24f}, 0.001f}},
     nullptr,
     "ends_not_joined"},
    {"ends joined",
     1,
     {{10, {0, 0, -0.24f}, {0, 0, 0}, 0.001f}, {10, {0, 0, 0}, {0, 0, 0.24f}, 0.001f}},
     nullptr,
     ""},
    {"junction of three",
     1,
     {{10, {0, 0, -0.24f}, {0, 0, 0}, 0.001f},
      {10, {0, 0, 0}, {0, 0, 0.24f}, 0.001f},
      {10, {0, 0, 0}, {0.24f, 0, 0}, 0.001f}},
     nullptr,
     "junction_many_wires"},
    {"junction radius ratio",
     1,
     {{10, {0, 0, -0.24f}, {0, 0, 0}, 0.001f}, {10, {0, 0, 0}, {0, 0, 0.24f}, 0.00005f}},
     nullptr,
     "junction_radius_ratio"},
    {"junction segment ratio",
     1,
     {{3, {0, 0, -0.24f}, {0, 0, 0}, 0.001f}, {20, {0, 0, 0}, {0, 0, 0.24f}, 0.001f}},
     nullptr,
     "junction_segment_ratio"},
    {"monopole on ground", -1, {{10, {0, 0, 0}, {0, 0, 0.24f}, 0.001f}}, nullptr, ""},
    {"monopole just above ground",
     -1,
     {{10, {0, 0, 0.01f}, {0, 0, 0.25f}, 0.001f}},
     nullptr,
     "end_near_ground"},
    {"wire in the ground plane",
     -1,
     {{10, {0, 0, 0}, {0.24f, 0, 0}, 0.001f}},
     nullptr,
     "in_ground_plane"},
    {"horizontal wire lower than its radius",
     -1,
     {{21, {-0.24f, 0, 0.0005f}, {0.24f, 0, 0.0005f}, 0.001f}},
     nullptr,
     "touches_ground"},
    {"horizontal dipole over ground",
     -1,
     {{21, {-0.24f, 0, 0.1f}, {0.24f, 0, 0.1f}, 0.001f}},
     nullptr,
     ""},
    {"monopole in free space",
     1,
     {{10, {0, 0, 0}, {0, 0, 0.24f}, 0.001f}},
     nullptr,
     "ground_in_free_space"},
    {"source beyond the pulses",
     1,
     {kDipole},
     [](Model& m) { m.sources[1].pulse = 21; },
     "source_no_pulse"},
    {"two sources on one pulse",
     1,
     {kDipole},
     [](Model& m) {
       // Raising the count to 2 brings slot 2 into the model beside the default source in slot 1.
       m.source_count = 2;
       m.sources[2] = {1, 0, 1};
     },
     "sources_same_pulse"},
    {"load beyond the pulses",
     1,
     {kDipole},
     [](Model& m) {
       // Pulses are numbered from 1, so a load on pulse 0 has no pulse to sit on.
       m.load_count = 1;
       m.loads[1].pulse = 0;
     },
     "load_no_pulse"},
    {"same load on every pulse",
     1,
     {{5, {0, 0, -0.24f}, {0, 0, 0.24f}, 0.001f}},
     [](Model& m) { load_every_pulse(m, 1, 4, 10, 10); },
     "distributed_load"},
    {"different loads on every pulse",
     1,
     {{5, {0, 0, -0.24f}, {0, 0, 0.24f}, 0.001f}},
     [](Model& m) { load_every_pulse(m, 1, 4, 20, 10); },
     ""},
};

// Each fixture is built, every check is run on it, and the findings are compared by name.
TEST(Checks, EachCheckTripsOnItsFixtureAndOnlyThere) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> found = names(run_checks(build(c)));
    // An empty expectation demands no findings at all; the message names the first stray one.
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(found.empty()) << "first: " << (found.empty() ? "" : found.front());
    } else {
      // Otherwise the expected check must be among the findings; other checks may warn beside it.
      EXPECT_NE(std::find(found.begin(), found.end(), c.expected), found.end())
          << "found " << found.size() << (found.empty() ? "" : ", first " + found.front());
    }
  }
}

// Wire 2, 3 segments of 0.16 wavelength a metre from the dipole, is the only long wire, so the
// single finding must name it.
TEST(Checks, FindingCarriesValueLimitAndWire) {
  Case c{"long", 1, {kDipole, {3, {1, 0, -0.24f}, {1, 0, 0.24f}, 0.001f}}, nullptr, ""};
  const std::vector<Finding> found = check_segments(build(c));
  // Wires are numbered from 1 in the finding, so the second wire reports 2.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].wire, 2);
  EXPECT_NEAR(found[0].value, 0.16, 1e-4);  // 0.48 m in 3 segments, wavelength 1 m
  EXPECT_GT(found[0].value, found[0].limit);
  EXPECT_EQ(found[0].unit, "wavelengths");
}

}  // namespace
}  // namespace vorelix::inspect
