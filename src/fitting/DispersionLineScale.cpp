/*
 * Builds the pixel-to-world scale for lines drawn over the dispersion plot, using the model's axis
 * ranges.
 */
#include "fitting/DispersionLineScale.h"

#include "plotting/PlotAreas.h"

namespace bls {

PlotScale DispersionLineScale(const Model& m) {
  const PixelRect& area = DispersionArea();
  return MakePlotScale(area.left, area.top, area.width - 2, area.height - 3, m.dispXMin, m.dispVMin,
                       m.dispXRange, m.dispVRange);
}

}  // namespace bls
