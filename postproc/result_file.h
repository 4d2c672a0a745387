// Loading a result file of the analyzer (currents C, pattern D or V, near
// fields E or H) into the post-processor's tables.
#pragma once

#include <iosfwd>
#include <string>

#include "postproc/tables.h"

namespace vorelix::postproc {

enum class LoadOutcome {
  loaded,        // the header and every row the header promises were read
  unknown_kind,  // the kind letter is none of C, D, V, E, H: nothing loaded
  refused,       // the file holds no rows, or more than a table can take
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::loaded;
  std::string message;  // for a refused file: why, naming the limit
};

// Reads the header (count, power, kind) and then the rows of the file's kind
// from `in` into `data`; `name` becomes data.result_file_name and names the
// file in messages.  A count that is not a whole number, a file that ends
// before the count is met or whose last promised row does not end with its
// line end (a file cut inside its last number), a field that should be a
// number and is not, or more than resultfile::kMaxResultBytes characters without the
// promised rows, throws FatalFileError.  A count below 1 or above the table's capacity (100
// wires, 300 field points or directions), or a currents file of more than 300
// rows (the last separator counted), is refused without writing outside any
// table.  Fields after the last expected one are not read.
LoadResult load_result(std::istream& in, const std::string& name, PostprocData& data);

// Opens `name`, loads it with load_result and closes it again, whatever the
// outcome.  Throws FatalFileError when the file cannot be opened or is a
// directory.
LoadResult load_result_file(const std::string& name, PostprocData& data);

}  // namespace vorelix::postproc
