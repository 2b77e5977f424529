#include "plotting/skala_position_0.h"

#include <cmath>
#include <cstdint>

#include "numeric/Faults.h"

namespace bls {

namespace {

// The unit's integer store with truncation: a result that does not fit 32 bits
// (or is not a number) is an invalid operation, never a wrapped pixel.
std::int32_t TruncateToInt32(TFloat value) {
  if (!(value > -2147483649.0L && value < 2147483648.0L)) RaiseInvalidOperation();
  return static_cast<std::int32_t>(value);
}

std::int32_t ClampToInt32(TFloat value) {
  if (!(value > -2147483649.0L)) return INT32_MIN;
  if (!(value < 2147483648.0L)) return INT32_MAX;
  return static_cast<std::int32_t>(value);
}

bool Finite(TFloat value) { return std::isfinite(value); }

}  // namespace

// The divisions go through CheckedDivide, so equal plot bounds (W or H == 0)
// fault at the field that divides by them, in field order. A world rectangle
// with an infinite or NaN corner would give a scale that maps every point to
// nonsense: it is refused as an invalid operation. A finite rectangle whose
// fields still overflow (bounds near the extended range) faults as the unit's
// overflow.
PlotScale MakePlotScale(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, TFloat x0,
                        TFloat y0, TFloat W, TFloat H) {
  const TFloat l = left;
  const TFloat t = top;
  const TFloat pw = w;
  const TFloat ph = h;
  PlotScale s;
  s.xWorldPerPixel = CheckedDivide(W, pw);
  s.xWorldAtPixel0 = x0 - l * s.xWorldPerPixel;
  s.yWorldPerPixel = CheckedDivide(-H, ph);
  s.yWorldAtPixel0 = (y0 + H) - t * s.yWorldPerPixel;
  s.xPixelsPerWorld = CheckedDivide(pw, W);
  s.xPixelAtWorld0 = l - x0 * s.xPixelsPerWorld;
  s.yPixelsPerWorld = CheckedDivide(-ph, H);
  s.yPixelAtWorld0 = t - (y0 + H) * s.yPixelsPerWorld;

  if (!Finite(x0) || !Finite(y0) || !Finite(W) || !Finite(H)) RaiseInvalidOperation();
  const TFloat fields[] = {s.xWorldPerPixel,  s.xWorldAtPixel0, s.yWorldPerPixel,  s.yWorldAtPixel0,
                           s.xPixelsPerWorld, s.xPixelAtWorld0, s.yPixelsPerWorld, s.yPixelAtWorld0};
  for (TFloat field : fields) {
    if (!Finite(field)) RaiseOverflow();
  }
  return s;
}

std::int32_t ToPixel(const PlotScale& scale, TFloat x, TFloat y, std::int32_t& px, std::int32_t& py) {
  px = TruncateToInt32(x * scale.xPixelsPerWorld + scale.xPixelAtWorld0);
  py = TruncateToInt32(y * scale.yPixelsPerWorld + scale.yPixelAtWorld0);
  return py;
}

void ToPixelClamped(const PlotScale& scale, TFloat x, TFloat y, std::int32_t& px, std::int32_t& py) {
  px = ClampToInt32(x * scale.xPixelsPerWorld + scale.xPixelAtWorld0);
  py = ClampToInt32(y * scale.yPixelsPerWorld + scale.yPixelAtWorld0);
}

}  // namespace bls
