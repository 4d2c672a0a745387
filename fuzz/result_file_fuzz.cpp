// The result-file loader of postproc, on every kind of file (currents C,
// patterns D and V, near fields E and H; the kind is the file's own header
// letter, so one harness with seeds of each kind reaches every row reader).
// Properties: no crash, no write outside a table (the tables assert their
// indexes); a loaded file has a count within its table and a known kind.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "fuzz/support/fuzz_support.h"
#include "postproc/result_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorelix;
  using namespace vorelix::common;
  using namespace vorelix::postproc;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  auto tables = std::make_unique<PostprocData>();
  try {
    const LoadResult result = load_result(in, "FUZZ.OUT", *tables);
    if (result.outcome != LoadOutcome::loaded) return 0;
    const std::string kinds = "CDVEH";
    if (kinds.find(tables->file_kind) == std::string::npos) {
      fuzz::property_failed("a loaded file has an unknown kind", std::string(1, tables->file_kind));
    }
    const int capacity = tables->file_kind == 'C'                               ? kMaxFileWires
                         : tables->file_kind == 'E' || tables->file_kind == 'H' ? kMaxFieldPoints
                                                                                : kMaxDirections;
    if (tables->item_count < 1 || tables->item_count > capacity) {
      fuzz::property_failed("a loaded file's count is outside its table",
                            std::to_string(tables->item_count));
    }
  } catch (const FatalFileError&) {
  }
  return 0;
}
