// The g correlator: root of the summed squared |det_g| at the measured R and
// S_1 points, divided by fine * coarse scale factor; shown in MaskEdit41.
#pragma once

#include "model/Workspace.h"

namespace bls {

void evaluateGCorrelator(Workspace& ws);

}  // namespace bls
