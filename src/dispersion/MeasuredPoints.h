// The measured points of the dispersion plot: (100 * q*d, v) with error bar
// +-dv for the R and S_1 frequencies of every angle in use.
#pragma once

#include "model/Workspace.h"

namespace bls {

// Draws the grid (when "Show grids" is checked) and the measured points.
void drawMeasuredPoints(Workspace& ws);

}  // namespace bls
