/*
 * Turns a list of wire descriptions into a segmented model without any dialogue: the frequency and
 * environment are set first, then each wire is connected and segmented in order, numbered from 1,
 * and the free end codes are replaced once every wire exists. Too many wires or pulses ends the
 * process with abort rather than returning a partial model.
 */
#include "support/model_builder.h"

#include <cstdio>
#include <cstdlib>

#include "analyzer/model/segmentation.h"
#include "analyzer/model/wavelength.h"

namespace vorelix::test_support {
using namespace analyzer;

Model build_model(const Constants& constants, Real frequency_mhz, Real environment,
                  const std::vector<WireDescription>& wires) {
  Model model;
  set_frequency(model, constants, frequency_mhz);
  model.environment = environment;
  model.media_count = 0;
  model.boundary_type = 1;
  if (wires.size() > static_cast<std::size_t>(kMaxWires)) {
    std::fprintf(stderr, "build_model: more than %d wires\n", kMaxWires);
    std::abort();
  }
  model.wire_count = static_cast<std::int16_t>(wires.size());
  // Starts at zero because segment_wire fails when a wire would take the pulse count past
  // kMaxPulses.
  model.pulse_count = 0;
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const int w = static_cast<int>(i) + 1;
    const WireDescription& wire = wires[i];
    model.wires[w].radius = wire.radius;
    const EndCodes codes = connect_wire(model, w, wire.end1, wire.end2);
    if (!segment_wire(model, w, wire.end1, wire.end2, wire.segments, codes)) {
      std::fprintf(stderr, "build_model: wire %d exceeds %d pulses\n", w, kMaxPulses);
      std::abort();
    }
  }
  replace_free_codes(model);
  return model;
}

}  // namespace vorelix::test_support
