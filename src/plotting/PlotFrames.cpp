#include "plotting/PlotFrames.h"

namespace bls {

void drawPlotFrames(Canvas& canvas) {
  canvas.setPenColor(clBlack);
  canvas.setBrushColor(clBlack);
  canvas.frameRect(42, 401, 297, 666);
  canvas.frameRect(449, 401, 863, 666);
}

}  // namespace bls
