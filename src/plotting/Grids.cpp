#include "plotting/Grids.h"

#include <iterator>

#include "plotting/PlotFrames.h"

namespace bls {

namespace {

struct GridLine {
  int fromX, fromY, toX, toY;
};

// Dispersion plot: 5 x 5 cells of 51 x 53 pixels, one per tick step. det_g
// plot: the same 53-pixel rows; its columns are spaced 53 pixels from x = 491
// and do not meet the velocity ticks.
constexpr GridLine kGridLines[] = {
    {42, 454, 297, 454},  {42, 507, 297, 507},  {42, 560, 297, 560},  {42, 613, 297, 613},
    {93, 401, 93, 666},   {144, 401, 144, 666}, {195, 401, 195, 666}, {246, 401, 246, 666},
    {449, 454, 863, 454}, {449, 507, 863, 507}, {449, 560, 863, 560}, {449, 613, 863, 613},
    {491, 401, 491, 666}, {544, 401, 544, 666}, {597, 401, 597, 666}, {650, 401, 650, 666},
    {703, 401, 703, 666}, {756, 401, 756, 666}, {809, 401, 809, 666},
};
static_assert(std::size(kGridLines) == 4 + 4 + 4 + 7);

}  // namespace

void drawGridLines(Canvas& canvas) {
  for (const GridLine& line : kGridLines) {
    canvas.moveTo(line.fromX, line.fromY);
    canvas.lineTo(line.toX, line.toY);
  }
}

void showGrids(Canvas& canvas) {
  drawPlotFrames(canvas);
  canvas.setPenColor(clBlack);
  drawGridLines(canvas);
}

// The background pen also wipes whatever curve or marker pixels lay on the
// grid; they come back with the next refresh.
void hideGrids(Canvas& canvas) {
  canvas.setPenColor(clSilver);
  drawGridLines(canvas);
  drawPlotFrames(canvas);
}

}  // namespace bls
