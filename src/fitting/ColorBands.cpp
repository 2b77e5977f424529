#include "fitting/ColorBands.h"

namespace bls {

std::optional<Rgb> BandColor(TFloat g) {
  // Red is a small g correlator, a good fit.
  if (g < 3) return clRed;
  if (3 < g && g < 6) return clOrange;
  if (6 < g && g < 12) return clYellow;
  if (12 < g && g < 24) return clLime;
  if (24 < g && g < 36) return clTeal;
  if (36 < g && g < 48) return clBlue;
  if (48 < g && g < 96) return clFuchsia;
  if (96 < g && g < 192) return clViolet;
  if (192 < g) return clRedBrown;
  return std::nullopt;
}

}  // namespace bls
