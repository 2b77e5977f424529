// The black one-pixel frames around the dispersion plot and the det_g plot.
#pragma once

#include "plotting/Canvas.h"
#include "plotting/PlotAreas.h"

namespace bls {

// Pen and brush black, then the frame of the dispersion area, then the frame
// of the det_g area: (42,401)-(297,666) and (449,401)-(863,666) as the window
// is laid out.
void drawPlotFrames(Canvas& canvas);

}  // namespace bls
