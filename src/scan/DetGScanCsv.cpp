/*
 * Builds the det_g scan CSV as one string, header first, then one row per sample; an empty vector
 * gives the header line alone.
 */
#include "scan/DetGScanCsv.h"

#include "numeric/ShortestText.h"

namespace bls {

std::string DetGScanCsv(const std::vector<DetGSample>& samples) {
  std::string text = "velocity,abs_det_g,re_det_g,im_det_g\n";
  for (const DetGSample& s : samples) {
    text += ShortestText(s.velocity) + "," + ShortestText(s.modulus) + "," + ShortestText(s.re) + "," +
            ShortestText(s.im) + "\n";
  }
  return text;
}

}  // namespace bls
