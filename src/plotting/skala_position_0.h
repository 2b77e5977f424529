// The world-to-pixel scale of a plot, built per drawing from a pixel rectangle
// and a world rectangle (world y up, pixel y down).
#pragma once

#include <cstdint>

#include "numeric/TypyPod.h"

namespace bls {

struct PlotScale {
  TFloat xWorldPerPixel = 0;   // W / w
  TFloat xWorldAtPixel0 = 0;   // x0 - left * (W / w)
  TFloat yWorldPerPixel = 0;   // -H / h
  TFloat yWorldAtPixel0 = 0;   // (y0 + H) - top * (-H / h)
  TFloat xPixelsPerWorld = 0;  // w / W
  TFloat xPixelAtWorld0 = 0;   // left - x0 * (w / W)
  TFloat yPixelsPerWorld = 0;  // -h / H
  TFloat yPixelAtWorld0 = 0;   // top - (y0 + H) * (-h / H)
};

// Fills the eight fields in order. A zero world width or height raises the
// division-by-zero fault, a non-finite world rectangle the invalid-operation
// fault: such a plot is refused, never drawn with a meaningless scale.
PlotScale MakePlotScale(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, TFloat x0,
                        TFloat y0, TFloat W, TFloat H);

// px = trunc(x * xPixelsPerWorld + xPixelAtWorld0), py likewise; truncation
// toward zero. A mapped value that is not finite or does not fit a 32-bit
// integer raises the invalid-operation fault, as the unit's conversion does.
// Returns py.
std::int32_t ToPixel(const PlotScale& scale, TFloat x, TFloat y, std::int32_t& px, std::int32_t& py);

// The same mapping without the fault, for a place that paints nothing: a pen
// move that no line follows, or the ends of a horizontal or vertical line
// whose shared coordinate may lie beyond the 32-bit range. A mapped value
// beyond the range is clamped to it (a NaN to its lowest value); such a place
// lies over two billion pixels off the raster either way, so what is painted
// stays the same: nothing.
void ToPixelClamped(const PlotScale& scale, TFloat x, TFloat y, std::int32_t& px, std::int32_t& py);

}  // namespace bls
