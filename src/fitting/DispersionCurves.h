// The model's dispersion curves: minima of |det_g| along v for a sweep of
// angles of incidence, drawn as 2 x 2 red dots on the dispersion plot.
#pragma once

#include "model/Workspace.h"

namespace bls {

void drawDispersionCurves(Workspace& ws);

}  // namespace bls
