// What the benchmark programs share besides the tests' support: the default
// wave vector.
#pragma once

#include <cmath>

#include "model/Conventions.h"
#include "support/Defaults.h"
#include "support/ScratchDirectory.h"

namespace bls::bench {

// q at 60 degrees and 532 nm, formed as the scan forms it (1/m).
inline TFloat DefaultWaveVector() {
  const TFloat theta = 60 * static_cast<TFloat>(kDegreesToRadians);
  return std::sin(theta) * kFourPi / (532 * kLaserLineNmToM);
}

}  // namespace bls::bench
