#include "fitting/MapCsv.h"

#include "numeric/ShortestText.h"

namespace bls {

std::string MapCsv(const std::vector<MapCellValue>& cells) {
  std::string text = "x,y,value\n";
  for (const MapCellValue& c : cells) {
    text += ShortestText(static_cast<double>(c.x)) + "," + ShortestText(static_cast<double>(c.y)) + "," +
            ShortestText(static_cast<double>(c.g)) + "\n";
  }
  return text;
}

}  // namespace bls
