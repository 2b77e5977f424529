// The end of the common redraw (the bulk velocities computed, shown and
// marked on the det_g plot) and the velocity-range sliders of the det_g scan.
// The redraw itself, scan and measured points first, is a sequence of the
// event table.
#pragma once

#include "model/Workspace.h"

namespace bls {

// The four bulk velocities from the modified-constant displays and the
// density edits, into their model fields and displays, each marked across the
// det_g plot at the velocity its display shows (lime: substrate, blue: layer).
void markBulkVelocities(Workspace& ws);

// First operation of ScrollBar1Change / ScrollBar2Change: the slider position
// written into Edit180 / Edit181.
void setVelocityRangeFromSlider(Workspace& ws, ControlId slider);

}  // namespace bls
