// The true modes at one q d, found without any help from neighbouring q d:
// every zero of the secular function in alpha between 0 (the substrate's
// transverse velocity) and alphaMax() (half the smaller transverse velocity).
#pragma once

#include <vector>

#include "physics/SecularFunction.h"

namespace bls {

// Brent stops within this (plus 4 eps |alpha|) of every root of the secular
// function in alpha: far below the 1e-9 asked of the velocity, near the
// rounding of F itself.
inline constexpr TFloat kAlphaTolerance = 1e-18L;

// The range of mode counts a caller expects at a q d (wider than one value
// only right at a cut-off, where the mode is both there and not).
struct CountRange {
  int lo = 0;
  int hi = 0;
};

// Search grid in alpha at level 0, 1, 2, ...: a uniform grid of 24 * 2^level
// intervals, plus, for each layer wave that propagates in part of the range,
// the alphas where its phase gamma q d steps by pi / (6 * 2^level), so that
// every half-oscillation of the function has several samples.
std::vector<TFloat> AlphaGrid(const SecularFunction& f, TFloat qd, int level);

// The zeros in (0, alphaMax()] on the grid of `level`, refined by Brent to
// near the precision of TFloat, ascending (the highest velocity first).
// Thorough: every local minimum of |F| between samples is searched for a
// hidden pair of zeros, not only those where the parabola through the
// samples dips.
std::vector<TFloat> ScanRoots(const SecularFunction& f, TFloat qd, int level, bool thorough);

// ScanRoots on finer and more thorough grids until the count lies in
// `expected`; throws RootNotFound naming q d, the counts and vT_S when four
// levels do not get there.
std::vector<TFloat> RootsAt(const SecularFunction& f, TFloat qd, CountRange expected);

}  // namespace bls
