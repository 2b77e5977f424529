// The det_g scan as data: the samples the plot was drawn from.
#pragma once

#include <string>
#include <vector>

#include "model/PlotRecord.h"

namespace bls {

// "velocity,abs_det_g,re_det_g,im_det_g", then one row per sample in scan
// order: m/s, then |det_g|, Re and Im det_g, each the shortest text that
// reads back to the same double. LF line ends.
std::string DetGScanCsv(const std::vector<DetGSample>& samples);

}  // namespace bls
