// The window's defaults: taken into a workspace, and written out by hand as
// the fit's inputs.
#pragma once

#include "fit/FitParameters.h"
#include "model/Workspace.h"
#include "physics/Measurement.h"

namespace bls::test {

// "Take starting data" with the sliders centred (positions written without
// their change events): the modified constants at their starting values, as
// right after start-up.
void TakeDefaults(Workspace& ws);

// The window's starting values (laser line, thickness, densities, c11 and c12
// of substrate and layer).
SampleValues DefaultValues();

// The window's default measured table: nine angles from 40 to 77 degrees,
// angle by angle R then S1, frequencies and uncertainties in GHz.
MeasuredPeaks DefaultPeaks();

}  // namespace bls::test
