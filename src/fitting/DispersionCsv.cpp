/*
 * Builds CSV text from the plotted dispersion dots, one row after the header for each dot.
 */
#include "fitting/DispersionCsv.h"

#include "numeric/ShortestText.h"

namespace bls {

std::string DispersionDotsCsv(const std::vector<DispersionDot>& dots) {
  std::string text = "qd,velocity\n";
  // An empty list yields just the header line.
  for (const DispersionDot& d : dots) {
    text += ShortestText(static_cast<double>(d.x / 100)) + "," +
            ShortestText(static_cast<double>(d.velocity)) + "\n";
  }
  return text;
}

}  // namespace bls
