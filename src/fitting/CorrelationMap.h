// Colour maps of the g correlator over a pair of elastic constants.
#pragma once

#include <string_view>

#include "fitting/ChiSquareMap.h"
#include "model/Workspace.h"
#include "physics/Measurement.h"

namespace bls {

// Labels, cells, grid of the chosen pair, then the closing frame; the swept
// constants are restored from their sliders whatever happens.
void drawCorrelationMap(Workspace& ws);

// The same pair, ranges and cells painted by chi2 of `peaks` above the
// map's own minimum (sigmas absolute; every other value as the plots have
// it, not refitted), with the grid and the 1 and 2 sigma contours (delta chi2
// = 2.30 white, 6.18 black) on top. The workspace's map caption says what is
// shown; the model, the sliders and the g correlator read-out stay as they are.
// Returns the grid behind the cells (empty for a pair that has no map).
ChiSquareGrid drawChiSquareMap(Workspace& ws, const MeasuredPeaks& peaks);
inline constexpr std::string_view kChiSquareMapCaption =
    "Δχ² to the map's minimum; σ absolute; other parameters fixed";

// Black grid over the map area at whole GPa values.
void drawMapGrid(Workspace& ws);

}  // namespace bls
