/*
 * Builds the fit's starting points: the current values first, then one shifted point for each of
 * four sign patterns over the free parameters, giving at most five starts.
 */
#include "fit/FitStarts.h"

#include <algorithm>

namespace bls {

namespace {

bool SameFreeValues(const SampleValues& a, const SampleValues& b, const std::vector<FitParameter>& free) {
  return std::all_of(free.begin(), free.end(),
                     [&](FitParameter p) { return ParameterValue(a, p) == ParameterValue(b, p); });
}

}  // namespace

std::vector<SampleValues> StartingPoints(const SampleValues& current, const std::vector<FitParameter>& free) {
  std::vector<SampleValues> starts = {current};
  const auto sign = [](int pattern, std::size_t j) -> int {
    switch (pattern) {
      case 0:
        return 1;
      case 1:
        return -1;
      case 2:
        return j % 2 == 0 ? 1 : -1;
      default:
        return j % 2 == 0 ? -1 : 1;
    }
  };
  for (int pattern = 0; pattern < 4; ++pattern) {
    TFloat offset = kStartOffset;
    // Each pattern tries the offset and then up to eight halvings, keeping the first physical
    // point. A duplicate of an earlier start still ends that pattern. With one free parameter the
    // alternating patterns repeat the first two, so at most three starts result.
    for (int halving = 0; halving <= 8; ++halving, offset /= 2) {
      SampleValues s = current;
      for (std::size_t j = 0; j < free.size(); ++j) {
        SetParameterValue(s, free[j], ParameterValue(current, free[j]) * (1 + sign(pattern, j) * offset));
      }
      if (PhysicalRangeViolation(s)) continue;
      const bool repeated = std::any_of(starts.begin(), starts.end(),
                                        [&](const SampleValues& t) { return SameFreeValues(s, t, free); });
      if (!repeated) starts.push_back(s);
      break;
    }
  }
  return starts;
}

}  // namespace bls
