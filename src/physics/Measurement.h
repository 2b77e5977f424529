// One measured BLS peak: the frequency of a surface mode seen at an angle of
// incidence (backscattering), with its standard uncertainty.
#pragma once

#include <vector>

#include "physics/ModeLabel.h"

namespace bls {

struct MeasuredPeak {
  double angleDeg = 0;        // angle of incidence, degrees, in (0, 90]
  ModeIndex mode = 0;         // 0 = R, n = S<n>
  double frequencyGHz = 0;    // > 0
  double uncertaintyGHz = 0;  // one standard deviation, > 0
};

using MeasuredPeaks = std::vector<MeasuredPeak>;

}  // namespace bls
