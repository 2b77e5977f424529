// The fixed set of starting points of a fit: the current values, then the
// free parameters moved together by fixed multiplicative offsets, so that a
// fit that would stall in a local minimum from one side is tried from the
// others. Deterministic: the same request always gives the same starts.
#pragma once

#include <vector>

#include "fit/FitParameters.h"

namespace bls {

// The relative offset of the starts around the current values.
inline constexpr double kStartOffset = 0.2;

// The current values first; then each sign pattern of the offsets (all up,
// all down, alternating from up, alternating from down, in the order of
// `free`), skipping a pattern that repeats an earlier start. An offset start
// outside the physical range has its offsets halved until it lies inside
// (at most eight times; then it is left out).
std::vector<SampleValues> StartingPoints(const SampleValues& current, const std::vector<FitParameter>& free);

}  // namespace bls
