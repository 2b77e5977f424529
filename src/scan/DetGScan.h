// The det_g velocity scan for the selected angle of incidence: det_g over
// v_min, v_min + v_step, ... strictly below v_max, drawn in the det_g plot,
// shown in MaskEdit48 and written to the scan file "test.txt".
#pragma once

#include "model/Workspace.h"
#include "scan/ScanFile.h"

namespace bls {

// The scan up to its last sample: opens the scan file, marks the measured
// velocities, samples. Returns the file still open: the scan ends with the
// measured points of the dispersion plot, then closes it (the event table's
// scanDetG runs those steps).
[[nodiscard]] ScanFile sampleDetG(Workspace& ws);

// Angle selection (RadioGroup3) and the red marks at the measured R and S_1
// velocities of the selected angle. Runs at the start of every scan.
void markMeasuredVelocities(Workspace& ws);

// First operation of ScrollBar3Change / ScrollBar4Change: the det_g axis bound
// that the slider sets, written into the edit of the current axis mode.
void setDetGAxisRangeFromSlider(Workspace& ws, ControlId slider);

}  // namespace bls
