// The derivatives of a mode velocity with respect to the free parameters, by
// implicit differentiation of the secular function F at the root.
//
// F is analytic in the substrate's transverse decay constant alpha through a
// cut-off (alpha = 0, v = vT_S), where F has a square-root branch point in v,
// so the differentiation runs in alpha: v = vT_S sqrt(1 - alpha^2) with alpha
// held while a parameter moves, then dalpha/dp = -(dF/dp) / (dF/dalpha) and
// dv/dp = sqrt(1 - alpha^2) dvT_S/dp - vT_S alpha / sqrt(1 - alpha^2) dalpha/dp.
//
// Steps: central differences of F, which is smooth at the root and
// evaluated in extended precision (epsilon about 1e-19). A step h costs
// about epsilon / h in rounding and h^2 in truncation, both relative; h near
// the cube root of epsilon, 1e-6 (of alpha, which is of order one, and of
// each parameter's size), balances them at about 1e-12: far below what a
// fit in double precision needs.
#pragma once

#include <vector>

#include "fit/FitParameters.h"
#include "fit/SurfaceModeSolver.h"

namespace bls {

// dv/dp_j (m/s per unit of each parameter in `free`) of the mode with decay
// constant `alpha` at `angleDeg` (backscattering).
std::vector<TFloat> ModeDerivatives(const SurfaceModeSolver& solver, const SampleValues& values,
                                    TFloat angleDeg, TFloat alpha, const std::vector<FitParameter>& free);

// The same for a peak on a leaky part: d Re(v) / dp_j, where the complex
// alpha (Re and Im < 0) is held while a parameter moves and the complex
// secular function gives dalpha/dp; v = vT_S sqrt(1 - alpha^2) as above,
// with complex alpha.
std::vector<TFloat> LeakyModeDerivatives(const SurfaceModeSolver& solver, const SampleValues& values,
                                         TFloat angleDeg, ComplexTFloat alpha,
                                         const std::vector<FitParameter>& free);

// A mode that does not exist at its q*d takes the substrate's transverse
// velocity, where its branch ends: dvT_S/dp_j.
std::vector<TFloat> MissingModeDerivatives(const SampleValues& values, const std::vector<FitParameter>& free);

// The finite-difference step of a parameter at `values`: 1e-6 of its size (of
// c11 of the same material for c12, which may pass through 0).
TFloat DifferenceStep(const SampleValues& values, FitParameter p);

}  // namespace bls
