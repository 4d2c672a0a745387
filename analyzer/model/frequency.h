// The frequency dialogue: operating frequency and every wavelength-dependent
// scalar of the model.
#pragma once

#include "analyzer/model/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix {

// Asks "FREQUENCY (MHZ)", sets the derived scalars, reports the wavelength
// and sets solution_state to 0.
void frequency_dialogue(AnalyzerIo& io, Model& model, const Constants& constants);

}  // namespace vorelix
