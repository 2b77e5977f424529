// The dispersion dots as data.
#pragma once

#include <string>
#include <vector>

#include "model/PlotRecord.h"

namespace bls {

// "qd,velocity", then one row per dot in drawing order: q*d (the plot's
// world x divided by 100) and the velocity in m/s, each narrowed to double
// and written as the shortest text that reads back to it. LF line ends.
std::string DispersionDotsCsv(const std::vector<DispersionDot>& dots);

}  // namespace bls
