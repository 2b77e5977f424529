/*
 * Draws black one-pixel borders around the dispersion and det_g areas; pen and brush stay black
 * afterwards, so callers must set other colours again.
 */
#include "plotting/PlotFrames.h"

namespace bls {

namespace {

void Frame(Canvas& canvas, const PixelRect& area) {
  canvas.frameRect(area.left, area.top, area.left + area.width, area.top + area.height);
}

}  // namespace

void drawPlotFrames(Canvas& canvas) {
  canvas.setPenColor(clBlack);
  canvas.setBrushColor(clBlack);
  Frame(canvas, DispersionArea());
  Frame(canvas, DetGArea());
}

}  // namespace bls
