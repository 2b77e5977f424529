// The colour bands of the correlation map.
#pragma once

#include <optional>

#include "form/Colors.h"
#include "numeric/TypyPod.h"

namespace bls {

// The brush of a cell whose g correlator is g. Bands are open intervals, so a
// g exactly on a boundary (3, 6, 12, 24, 36, 48, 96, 192) or NaN gets nothing
// and the cell is left unpainted; a negative g falls in the first band.
std::optional<Rgb> BandColor(TFloat g);

}  // namespace bls
