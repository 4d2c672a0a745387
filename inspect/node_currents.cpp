/*
 * Gives each wire the current magnitude at its nodes, either from solved pulse magnitudes or from
 * a currents result file. Both paths return NodeCurrents indexed by wire from 1 and by node from
 * 0. The node count comes from wire_line's segment count plus one. nodes_from_pulses lays each
 * wire's pulses, taken in model order, onto consecutive nodes. nodes_from_file refuses a file
 * whose kind, wire count or rows per wire do not match the model.
 */
#include "inspect/node_currents.h"

#include <memory>

#include "common/fatal_error.h"
#include "common/file_names.h"
#include "inspect/inspect_error.h"
#include "inspect/wire_geometry.h"
#include "postproc/result_file.h"

namespace vorelix::inspect {
using analyzer::Model;

namespace {
// A wire that rounds to 0 segments still gets two nodes, one at each end.
int node_count(const Model& model, int w) { return std::max(wire_line(model, w).segments, 1) + 1; }
}  // namespace

NodeCurrents nodes_from_pulses(const Model& model, const std::vector<double>& pulses) {
  NodeCurrents nodes(static_cast<std::size_t>(model.wire_count) + 1);
  for (int w = 1; w <= model.wire_count; ++w) {
    std::vector<double>& wire = nodes[static_cast<std::size_t>(w)];
    wire.assign(static_cast<std::size_t>(node_count(model, w)), 0.0);
    // -1 marks that the wire's first pulse has not been met; that pulse decides whether filling
    // starts at node 0 or node 1.
    int index = -1;
    for (int p = 1; p <= model.pulse_count; ++p) {
      const analyzer::Pulse& pulse = model.pulses[static_cast<std::size_t>(p)];
      if (pulse.wire != w) continue;
      // For example, a wire of 3 segments has 4 nodes; starting at index 1, its pulses fill nodes
      // 1, 2 and 3 in turn, and node 0 stays 0.
      if (index < 0) index = pulse.connection[1] == w ? 1 : 0;  // end one free: node 1
      // Pulses beyond the wire's last node are dropped rather than written past the vector.
      if (index < static_cast<int>(wire.size())) {
        wire[static_cast<std::size_t>(index)] = pulses[static_cast<std::size_t>(p)];
      }
      ++index;
    }
  }
  return nodes;
}

NodeCurrents nodes_from_file(const Model& model, const std::string& name) {
  auto data = std::make_unique<postproc::PostprocData>();
  postproc::LoadResult loaded;
  try {
    loaded = postproc::load_result_file(name, *data);
  } catch (const common::FatalFileError& error) {
    // File errors from the loader keep their message under the option's name and take the default
    // failure status 1.
    throw InspectError{"--currents: " + error.message};
  }
  const std::string shown = common::shown_text(name);
  if (loaded.outcome != postproc::LoadOutcome::loaded) {
    // The loader's own message is used when it gives one; an empty message means the kind was not
    // recognised.
    throw InspectError{"--currents: " + (loaded.message.empty()
                                             ? "result file " + shown + " is of an unknown kind"
                                             : loaded.message)};
  }
  if (data->file_kind != 'C') {
    throw InspectError{"--currents: result file " + shown + " is not a currents file (kind " +
                       std::string(1, data->file_kind) + ")"};
  }
  // Only the wire count is compared here; the node counts are checked per wire below.
  if (data->item_count != model.wire_count) {
    throw InspectError{"--currents: result file " + shown + " is for another antenna: it holds " +
                       std::to_string(data->item_count) + " wires, the session's antenna " +
                       std::to_string(model.wire_count)};
  }
  NodeCurrents nodes(static_cast<std::size_t>(model.wire_count) + 1);
  for (int w = 1; w <= model.wire_count; ++w) {
    const postproc::WireRows& rows = data->wire_rows(w);
    // A wire whose row count differs from its node count marks the file as belonging to another
    // antenna, before any of that wire's rows are kept.
    if (rows.row_count != node_count(model, w)) {
      throw InspectError{"--currents: result file " + shown + " is for another antenna: wire " +
                         std::to_string(w) + " has " + std::to_string(rows.row_count) +
                         " current rows, the session's wire " +
                         std::to_string(node_count(model, w)) + " nodes"};
    }
    for (int r = rows.first_row; r <= rows.last_row; ++r) {
      nodes[static_cast<std::size_t>(w)].push_back(
          static_cast<double>(data->current_rows(r).magnitude));
    }
  }
  return nodes;
}

}  // namespace vorelix::inspect
