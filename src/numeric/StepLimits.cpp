/*
 * Counts a loop's terms before it runs and checks that the count fits 64 bits.
 */
#include "numeric/StepLimits.h"

#include <cmath>
#include <limits>

namespace bls {

TFloat PlannedSteps(TFloat from, TFloat bound, TFloat step) {
  if (!(from < bound)) return 0;
  if (!(step > 0)) return std::numeric_limits<TFloat>::infinity();
  // For from 0, bound 1 and step 0.3: ceil(3.33...) = 4 terms.
  return std::ceil((bound - from) / step);
}

bool Countable(TFloat count) { return count < 9223372036854775808.0L; }

}  // namespace bls
