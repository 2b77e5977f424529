#include "plotting/Canvas.h"
#include "plotting/PlotAreas.h"

namespace bls {

namespace {

// A lowered bevel: the light falls from the top left, so the top and left
// edges are in shadow. The left column owns the bottom-left corner, the right
// column the top-right corner.
void DrawLoweredBevel(Canvas& canvas, const PixelRect& area) {
  const int right = area.left + area.width - 1;
  const int bottom = area.top + area.height - 1;
  for (int x = area.left; x < right; ++x) canvas.setPixel(x, area.top, clGray);
  for (int y = area.top; y <= bottom; ++y) canvas.setPixel(area.left, y, clGray);
  for (int y = area.top; y <= bottom; ++y) canvas.setPixel(right, y, clWhite);
  for (int x = area.left + 1; x < right; ++x) canvas.setPixel(x, bottom, clWhite);
}

}  // namespace

void refreshWindow(Canvas& canvas) {
  canvas.clear(clSilver);
  DrawLoweredBevel(canvas, DispersionArea());
  DrawLoweredBevel(canvas, DetGArea());
  DrawLoweredBevel(canvas, MapArea());
}

}  // namespace bls
