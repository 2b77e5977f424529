// The black one-pixel frames around the dispersion plot and the det_g plot.
#pragma once

#include "plotting/Canvas.h"

namespace bls {

// Plot areas in client pixels.
struct PixelRect {
  int left, top, width, height;
};
inline constexpr PixelRect kDispersionArea{42, 401, 255, 265};  // Bevel1
inline constexpr PixelRect kDetGArea{449, 401, 414, 265};       // Bevel3
inline constexpr PixelRect kMapArea{757, 80, 224, 224};         // Bevel2

// Pen and brush black, frame (42,401)-(297,666), frame (449,401)-(863,666).
void drawPlotFrames(Canvas& canvas);

}  // namespace bls
