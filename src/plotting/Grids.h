// The grids of both lower plots.
#pragma once

#include "plotting/Canvas.h"

namespace bls {

// The 19 grid lines (4 + 4 + 4 + 7) in their fixed order with the current pen.
void DrawGridLines(Canvas& canvas);
// Frames, then the grid in black.
void showGrids(Canvas& canvas);
// The grid in the background colour, then the frames.
void hideGrids(Canvas& canvas);

}  // namespace bls
