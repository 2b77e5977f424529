// Faults that stop the running event. The arithmetic faults carry the texts a
// user of the tool knows from the floating-point unit; they are raised by
// explicit checks at the sites where the arithmetic would trap, never by
// signals.
#pragma once

#include <stdexcept>
#include <string>

#include "numeric/TypyPod.h"

namespace bls {

class FloatingPointFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation that refuses its input before starting (a step that would never
// end a loop, say). Reported like a fault.
class OperationRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";
inline constexpr const char* kOverflowText = "Floating point overflow";

[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseOverflow();

// a / b where the unit would trap: b == 0 raises division by zero (or the
// invalid operation for 0/0); otherwise the plain extended quotient.
TFloat CheckedDivide(TFloat a, TFloat b);

// sqrt that traps on a negative argument (invalid operation), as the unit does.
TFloat CheckedSqrt(TFloat x);

}  // namespace bls
