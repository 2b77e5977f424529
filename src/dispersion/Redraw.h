// The common redraw (scan, measured points, bulk-velocity markers on the
// det_g plot) and the velocity-range sliders of the det_g scan.
#pragma once

#include "model/Workspace.h"

namespace bls {

void redrawPlots(Workspace& ws);

// First operation of ScrollBar1Change / ScrollBar2Change: the slider position
// written into Edit180 / Edit181.
void setVelocityRangeFromSlider(Workspace& ws, ControlId slider);

}  // namespace bls
