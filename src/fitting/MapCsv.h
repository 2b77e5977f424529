// A correlation map as data.
#pragma once

#include <string>
#include <vector>

#include "model/PlotRecord.h"

namespace bls {

// "x,y,value", then one row per cell in painting order (column by column,
// each from the bottom up): the swept constants of the cell in GPa and its
// g correlator, each narrowed to double and written as
// the shortest text that reads back to it ("nan", "inf" where the correlator
// is not finite). LF line ends.
std::string MapCsv(const std::vector<MapCellValue>& cells);

}  // namespace bls
