// Measured peaks compared and printed by the tests.
#pragma once

#include <ostream>

#include "physics/Measurement.h"

// In the namespace of MeasuredPeak, where the comparisons of GoogleTest and
// std::equal find them.
namespace bls {

// Field by field, to the bit: no valid peak holds a NaN or a -0.
inline bool operator==(const MeasuredPeak& a, const MeasuredPeak& b) {
  return a.angleDeg == b.angleDeg && a.mode == b.mode && a.frequencyGHz == b.frequencyGHz &&
         a.uncertaintyGHz == b.uncertaintyGHz;
}

inline void PrintTo(const MeasuredPeak& p, std::ostream* os) {
  *os << "{" << p.angleDeg << ", " << p.mode << ", " << p.frequencyGHz << ", " << p.uncertaintyGHz << "}";
}

}  // namespace bls
