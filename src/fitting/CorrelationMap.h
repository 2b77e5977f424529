// Colour maps of the g correlator over a pair of elastic constants.
#pragma once

#include "model/Workspace.h"

namespace bls {

// Labels, cells, grid of the chosen pair, then the closing frame; the swept
// constants are restored from their sliders whatever happens.
void drawCorrelationMap(Workspace& ws);

// Black grid over the map area at whole GPa values.
void drawMapGrid(Workspace& ws);

}  // namespace bls
