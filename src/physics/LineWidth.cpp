/*
 * Converts a complex mode velocity at a fixed real q into its imaginary frequency and its
 * intrinsic line width.
 */
#include "physics/LineWidth.h"

#include <cmath>
#include <numbers>

namespace bls {

TFloat ImaginaryFrequency(ComplexTFloat velocity, TFloat q) {
  return velocity.imag() * q / (2 * std::numbers::pi_v<TFloat>);
}

TFloat IntrinsicWidthGHz(ComplexTFloat velocity, TFloat q) {
  return 2 * std::fabs(ImaginaryFrequency(velocity, q)) / 1e9L;
}

}  // namespace bls
