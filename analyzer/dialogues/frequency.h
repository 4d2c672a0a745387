// The frequency dialogue: asks the operating frequency and sets the
// wavelength-dependent scalars through set_frequency.
#pragma once

#include "analyzer/dialogues/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"
#include "analyzer/model/session.h"
#include "analyzer/model/wavelength.h"

namespace vorelix::analyzer {

// Asks "FREQUENCY (MHZ)", sets the derived scalars, reports the wavelength
// and marks the matrix stale.
void frequency_dialogue(AnalyzerIo& io, Model& model, Session& session, const Constants& constants);

}  // namespace vorelix::analyzer
