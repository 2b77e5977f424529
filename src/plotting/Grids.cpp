#include "plotting/Grids.h"

#include "plotting/PlotFrames.h"

namespace bls {

namespace {

// Dispersion plot: 5 x 5 cells of 51 x 53 pixels, one per tick step. det_g
// plot: the same 53-pixel rows; its columns are spaced 53 pixels from 42
// pixels right of its left edge and do not meet the velocity ticks.
constexpr int kRowPitch = 53;
constexpr int kDispersionColumnPitch = 51;
constexpr int kDetGFirstColumn = 42;
constexpr int kDetGColumnPitch = 53;

void HorizontalLines(Canvas& canvas, const PixelRect& area) {
  for (int k = 1; k <= 4; ++k) {
    const int y = area.top + k * kRowPitch;
    canvas.moveTo(area.left, y);
    canvas.lineTo(area.left + area.width, y);
  }
}

void VerticalLine(Canvas& canvas, const PixelRect& area, int x) {
  canvas.moveTo(x, area.top);
  canvas.lineTo(x, area.top + area.height);
}

}  // namespace

// Four rows and four columns of the dispersion plot, then four rows and seven
// columns of the det_g plot: 19 lines, always in this order.
void DrawGridLines(Canvas& canvas) {
  const PixelRect& dispersion = DispersionArea();
  HorizontalLines(canvas, dispersion);
  for (int k = 1; k <= 4; ++k) VerticalLine(canvas, dispersion, dispersion.left + k * kDispersionColumnPitch);
  const PixelRect& detG = DetGArea();
  HorizontalLines(canvas, detG);
  for (int k = 0; k < 7; ++k) VerticalLine(canvas, detG, detG.left + kDetGFirstColumn + k * kDetGColumnPitch);
}

void showGrids(Canvas& canvas) {
  drawPlotFrames(canvas);
  canvas.setPenColor(clBlack);
  DrawGridLines(canvas);
}

// The background pen also wipes whatever curve or marker pixels lay on the
// grid; they come back with the next refresh.
void hideGrids(Canvas& canvas) {
  canvas.setPenColor(clSilver);
  DrawGridLines(canvas);
  drawPlotFrames(canvas);
}

}  // namespace bls
