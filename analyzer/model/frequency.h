// The frequency dialogue: operating frequency and every wavelength-dependent
// scalar of the model.
#pragma once

#include "analyzer/model/analyzer_io.h"
#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix::analyzer {

// Sets frequency_mhz (0 selects 299.8) and the wavelength-dependent
// scalars; returns the wavelength in metres.  No dialogue.
Real set_frequency(Model& model, const Constants& constants, Real frequency_mhz);

// Asks "FREQUENCY (MHZ)", sets the derived scalars, reports the wavelength
// and marks the matrix stale.
void frequency_dialogue(AnalyzerIo& io, Model& model, const Constants& constants);

}  // namespace vorelix::analyzer
