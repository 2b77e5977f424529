// Constants shared by the dispersion curves, the correlator and the maps.
#pragma once

#include "numeric/TypyPod.h"

namespace bls {

// The tool's 4 pi is 4 x 3.141592 as a double, not 12.566370...; it is part
// of every q the fitting forms, so results depend on it.
inline constexpr TFloat kFourPi = static_cast<TFloat>(12.566368);

// nm to m: the double nearest to 1e-9, the product kept in extended precision.
inline constexpr TFloat kNanometre = static_cast<TFloat>(1e-9);

// Upper bound on the det_g evaluations one dispersion run or one map may
// plan. Each evaluation costs about 1.5 us, so the bound keeps a run well
// under a minute; anything larger is a step typed by mistake.
inline constexpr TFloat kMaxDetGEvaluations = 10'000'000;

}  // namespace bls
