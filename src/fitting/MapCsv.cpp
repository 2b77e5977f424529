/*
 * Turns map cells into CSV text: a header line, then one row per cell in the vector's order.
 */
#include "fitting/MapCsv.h"

#include "numeric/ShortestText.h"

namespace bls {

std::string MapCellsCsv(const std::vector<MapCellValue>& cells) {
  // An empty vector yields only the header line.
  std::string text = "x,y,value\n";
  for (const MapCellValue& cell : cells) {
    text += ShortestText(static_cast<double>(cell.x));
    text += ',';
    text += ShortestText(static_cast<double>(cell.y));
    text += ',';
    text += ShortestText(static_cast<double>(cell.value));
    text += '\n';
  }
  return text;
}

}  // namespace bls
