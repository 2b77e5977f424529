// A mode velocity at full extended precision and its derivatives with
// respect to the free parameters, by implicit differentiation of the secular
// function F at the root: dv/dp = -(dF/dp) / (dF/dv).
//
// Near a Sezawa cut-off the root sits just below the substrate's transverse
// velocity vT_S, where F has a square-root branch point in v. F is smooth in
// the substrate's transverse decay rate u = sqrt(1 - v^2 / vT_S^2) instead, so
// the differentiation runs in u: v = vT_S sqrt(1 - u^2) with u held fixed
// while a parameter moves, then du/dp = -(dF/dp) / (dF/du) and
// dv/dp = sqrt(1 - u^2) dvT_S/dp - vT_S u / sqrt(1 - u^2) du/dp.
//
// Steps: the derivatives are central differences of F (one-sided second
// order in u when u is within two steps of 0, since u < 0 is not reachable
// through v). F is smooth at the root and evaluated in extended precision
// (epsilon about 1e-19), so a relative step near the cube root of epsilon,
// 1e-6, balances rounding (epsilon / h) against truncation (h^2): both
// about 1e-12 relative, far below what the fit in double precision needs.
#pragma once

#include <vector>

#include "fit/FitParameters.h"
#include "fit/SurfaceModeSolver.h"

namespace bls {

// The root of a mode at `angleDeg` (backscattering) polished by one Newton
// step in u, which takes the solver's 1e-9 to the last bits of extended
// precision. A Newton step that is not small means the root or the slope is
// not what it should be: the solver's root is returned unchanged.
TFloat PolishMode(const SurfaceModeSolver& solver, const SampleValues& values, TFloat angleDeg, TFloat root);

// dv/dp_j (m/s per unit of each parameter in `free`) of the mode at velocity
// `velocity` (a root at `angleDeg`).
std::vector<TFloat> ModeDerivatives(const SurfaceModeSolver& solver, const SampleValues& values,
                                    TFloat angleDeg, TFloat velocity, const std::vector<FitParameter>& free);

// A mode that does not exist at its q*d takes the substrate's transverse
// velocity, where its branch ends: dvT_S/dp_j.
std::vector<TFloat> MissingModeDerivatives(const SampleValues& values, const std::vector<FitParameter>& free);

// The finite-difference step of a parameter at `values`: 1e-6 of its size (of
// c11 of the same material for c12, which may pass through 0).
TFloat DifferenceStep(const SampleValues& values, FitParameter p);

}  // namespace bls
