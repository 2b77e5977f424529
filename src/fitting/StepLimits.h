// Planning a loop of the form "for (t = from; t < bound; t = t + step)"
// before running it, so that a step that would never end it is refused.
#pragma once

#include "numeric/TypyPod.h"

namespace bls {

// The number of terms the loop would visit: 0 for an empty range (a NaN bound
// included), infinity when the step is not positive or the range is infinite.
TFloat PlannedSteps(TFloat from, TFloat bound, TFloat step);

}  // namespace bls
