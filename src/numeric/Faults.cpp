#include "numeric/Faults.h"

#include <cmath>

namespace bls {

void RaiseDivisionByZero() { throw FloatingPointFault(kDivisionByZeroText); }

void RaiseInvalidOperation() { throw FloatingPointFault(kInvalidOperationText); }

void RaiseOverflow() { throw FloatingPointFault(kOverflowText); }

TFloat CheckedDivide(TFloat a, TFloat b) {
  if (b == 0) {
    // The unit reports 0/0 and NaN/0 as an invalid operation, x/0 otherwise
    // as a division by zero.
    if (a == 0 || std::isnan(a)) RaiseInvalidOperation();
    RaiseDivisionByZero();
  }
  return a / b;
}

TFloat CheckedSqrt(TFloat x) {
  // -0 is not below zero and a quiet NaN does not trap: both pass through.
  if (x < 0) RaiseInvalidOperation();
  return std::sqrt(x);
}

}  // namespace bls
