// Planning a loop of the form "for (t = from; t < bound; t = t + step)"
// before running it: a loop that could never end, or whose terms could not be
// counted for its progress reports, is refused. A long loop is not: it
// reports progress and can be cancelled.
#pragma once

#include "numeric/TypyPod.h"

namespace bls {

// The number of terms the loop would visit: 0 for an empty range (a NaN bound
// included), infinity when the step is not positive or the range is infinite.
TFloat PlannedSteps(TFloat from, TFloat bound, TFloat step);

// Whether a count of terms fits the 64-bit counts of the progress reports.
bool Countable(TFloat count);

}  // namespace bls
