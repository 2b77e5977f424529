// A correlation map's cells as CSV, for the command line and the exports:
// the header "x,y,value", then one line per cell in painting order, x and y
// the swept constants in GPa, value the cell's value; each number the
// shortest text that reads back to the same double, lines ending in LF.
#pragma once

#include <string>
#include <vector>

#include "model/Workspace.h"

namespace bls {

std::string MapCellsCsv(const std::vector<MapCellValue>& cells);

}  // namespace bls
