#include "analyzer/model/frequency.h"

namespace vorelix {

void frequency_dialogue(AnalyzerIo&, Model&, const Constants&) {}

}  // namespace vorelix
