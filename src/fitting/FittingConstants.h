// Constants shared by the dispersion curves and the maps.
#pragma once

#include "numeric/TypyPod.h"

namespace bls {

// Upper bound on the det_g evaluations one dispersion run or one map may
// plan. Each evaluation costs about 1.5 us, so the bound keeps a run well
// under a minute; anything larger is a step typed by mistake.
inline constexpr TFloat kMaxDetGEvaluations = 10'000'000;

}  // namespace bls
