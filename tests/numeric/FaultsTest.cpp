/*
 * Checks that floating-point faults come back as texts through FaultText and that non-faulting
 * cases give plain IEEE results. A nonzero or infinite dividend over zero gives the
 * division-by-zero text, while a zero or NaN dividend gives the invalid-operation text.
 * CheckedSqrt traps only on arguments below zero: -0 passes with its sign kept, and NaN passes
 * through as NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numeric/Faults.h"
#include "support/Faults.h"

namespace bls::test {
namespace {

constexpr TFloat kNaN = std::numeric_limits<TFloat>::quiet_NaN();
constexpr TFloat kInf = std::numeric_limits<TFloat>::infinity();

TEST(Faults, RaisersCarryTheUnitsTexts) {
  EXPECT_EQ(FaultText([] { RaiseDivisionByZero(); }), "Floating point division by zero");
  EXPECT_EQ(FaultText([] { RaiseInvalidOperation(); }), "Invalid floating point operation");
  EXPECT_EQ(FaultText([] { RaiseOverflow(); }), "Floating point overflow");
}

TEST(Faults, CheckedDivideTrapsLikeTheUnit) {
  EXPECT_EQ(FaultText([] { CheckedDivide(1, 0); }), kDivisionByZeroText);
  // An infinite dividend over a negative zero is still division by zero, not an invalid operation.
  EXPECT_EQ(FaultText([] { CheckedDivide(-kInf, -0.0L); }), kDivisionByZeroText);
  EXPECT_EQ(FaultText([] { CheckedDivide(0, 0); }), kInvalidOperationText);
  EXPECT_EQ(FaultText([] { CheckedDivide(kNaN, 0); }), kInvalidOperationText);

  EXPECT_EQ(CheckedDivide(1, 3), 1.0L / 3);
  EXPECT_EQ(CheckedDivide(1, kInf), 0.0L);
  EXPECT_TRUE(std::isnan(CheckedDivide(1, kNaN)));
}

TEST(Faults, CheckedSqrtTrapsOnNegativeArgumentsOnly) {
  // -1e-4000 lies below the double range but is a nonzero extended value, so it must trap.
  EXPECT_EQ(FaultText([] { CheckedSqrt(-1e-4000L); }), kInvalidOperationText);
  EXPECT_EQ(FaultText([] { CheckedSqrt(-kInf); }), kInvalidOperationText);
  EXPECT_EQ(CheckedSqrt(2), std::sqrt(2.0L));
  EXPECT_TRUE(std::signbit(CheckedSqrt(-0.0L)));
  EXPECT_TRUE(std::isnan(CheckedSqrt(kNaN)));
}

}  // namespace
}  // namespace bls::test
