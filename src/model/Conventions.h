// The numeric conventions of the window's computations: its truncated pi, its
// unit factors and the sliders' range. They are part of every result the
// window shows (bit for bit), so each has this one home. The GPa scale is the
// physics' kPascalPerGPa.
#pragma once

#include "numeric/TypyPod.h"

namespace bls {

// 4 pi as the window takes it: 4 x 3.141592 as a double, not 12.566370...;
// it is part of every q the window forms.
inline constexpr TFloat kFourPi = static_cast<TFloat>(12.566368);

// Degrees to radians with pi truncated to 3.1415: the double nearest to
// 3.1415 / 180.
inline constexpr double kDegreesToRadians = 0.0174527777777777778;

// nm to m. The two differ in their last bits, and both are part of the
// results: the laser line is scaled by the double nearest to 1e-9 (the product
// kept in extended precision), the layer thickness by the extended constant.
inline constexpr TFloat kLaserLineNmToM = static_cast<TFloat>(1e-9);
inline constexpr TFloat kThicknessNmToM = 1e-9L;

// Relative half-range of the Handy Mode sliders: +-40 % of a starting value.
// A double constant, widened.
inline constexpr TFloat kHandyRange = static_cast<TFloat>(0.4);

}  // namespace bls
