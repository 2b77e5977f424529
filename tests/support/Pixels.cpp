/*
 * Counts pixels of one colour in a half-open rectangle and maps plot coordinates to a pixel
 * through ToPixel.
 */
#include "support/Pixels.h"

namespace bls::test {

int CountInRect(const Canvas& canvas, int left, int top, int right, int bottom, Rgb color) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) count += canvas.pixel(x, y) == color ? 1 : 0;
  return count;
}

Pixel MapToPixel(const PlotScale& scale, TFloat x, TFloat y) {
  Pixel p;
  ToPixel(scale, x, y, p.x, p.y);
  return p;
}

}  // namespace bls::test
