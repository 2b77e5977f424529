// The scale of the lines the fitting draws over the dispersion plot.
#pragma once

#include "model/Model.h"
#include "plotting/skala_position_0.h"

namespace bls {

// The dispersion area two pixels narrower and three shorter than the scale of
// the measured points, on the plot's world rectangle (dispXMin, dispVMin,
// dispXRange, dispVRange): the dispersion curves and the bulk lines.
PlotScale DispersionLineScale(const Model& m);

}  // namespace bls
