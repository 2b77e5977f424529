// Pixels of the canvas, as the tests count and place them.
#pragma once

#include <cstdint>

#include "plotting/Canvas.h"
#include "plotting/skala_position_0.h"

namespace bls::test {

// Pixels of `color` in columns left ... right-1, rows top ... bottom-1.
int CountInRect(const Canvas& canvas, int left, int top, int right, int bottom, Rgb color);

struct Pixel {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The pixel a scale maps (x, y) to.
Pixel MapToPixel(const PlotScale& scale, TFloat x, TFloat y);

}  // namespace bls::test
