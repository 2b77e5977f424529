/*
 * Computes the derivatives of a mode's velocity with respect to the free parameters by implicit
 * differentiation of the solver's secular function with the decay constant alpha held. Each
 * routine takes dF/dalpha once by a central difference. Then, per parameter, it takes a central
 * difference of F between copies of the sample moved up and down by DifferenceStep. The real,
 * leaky (complex) and missing-mode routines share the step size and the substrate's
 * transverse-velocity derivative.
 */
#include "fit/ModeDerivatives.h"

#include <algorithm>
#include <cmath>

#include "physics/BackscatteringModel.h"

namespace bls {

namespace {

constexpr TFloat kRelativeStep = 1e-6L;
constexpr TFloat kAlphaStep = 1e-6L;

// q*d is recomputed from the given values, so moving the wavelength or the thickness moves q*d
// too, and dF/dp includes that.
TFloat SecularAt(const SurfaceModeSolver& solver, const SampleValues& values, TFloat angleDeg, TFloat alpha) {
  return solver.secular(Structure(values), BackscatteringQd(angleDeg, values.lambdaNm, values.thicknessNm),
                        alpha);
}

// dvT_S / dp: vT_S = sqrt((c11 - c12) / 2 * 1e9 / rho) moves with the
// substrate's constants only.
TFloat TransverseVelocityDerivative(const SampleValues& values, FitParameter p) {
  const TFloat vT = TransverseVelocity(Structure(values).substrate);
  // vT grows as the square root of c11 - c12, so dvT/dc11 = vT / (2 (c11 - c12)), and c12 enters
  // with the opposite sign. For example, vT = 3000 m/s with c11 - c12 = 100 gives 15 m/s per unit.
  const TFloat d = vT / (2 * (values.c11Substrate - values.c12Substrate));
  if (p == FitParameter::C11Substrate) return d;
  if (p == FitParameter::C12Substrate) return -d;
  return 0;
}

}  // namespace

TFloat DifferenceStep(const SampleValues& values, FitParameter p) {
  TFloat size = std::fabs(ParameterValue(values, p));
  // For c12 the step is at least 1e-6 of the same material's |c11|. For example, c12Layer = 0 with
  // c11Layer = 200 still gets a step of 2e-4.
  if (p == FitParameter::C12Layer) size = std::max(size, std::fabs(values.c11Layer));
  if (p == FitParameter::C12Substrate) size = std::max(size, std::fabs(values.c11Substrate));
  return kRelativeStep * size;
}

std::vector<TFloat> ModeDerivatives(const SurfaceModeSolver& solver, const SampleValues& values,
                                    TFloat angleDeg, TFloat alpha, const std::vector<FitParameter>& free) {
  std::vector<TFloat> out;
  // An empty `free` returns before any secular evaluation.
  if (free.empty()) return out;
  const TFloat vT = TransverseVelocity(Structure(values).substrate);
  // Forming 1 - alpha^2 as (1 - alpha)(1 + alpha) keeps precision when |alpha| is near 1.
  const TFloat c = std::sqrt((1 - alpha) * (1 + alpha));
  const TFloat h = kAlphaStep;
  // One slope serves every parameter, because alpha and the point are the same for all of them.
  const TFloat slope =
      (SecularAt(solver, values, angleDeg, alpha + h) - SecularAt(solver, values, angleDeg, alpha - h)) /
      (2 * h);
  for (FitParameter p : free) {
    const TFloat hp = DifferenceStep(values, p);
    SampleValues up = values, down = values;
    SetParameterValue(up, p, ParameterValue(values, p) + hp);
    SetParameterValue(down, p, ParameterValue(values, p) - hp);
    const TFloat dFdp =
        (SecularAt(solver, up, angleDeg, alpha) - SecularAt(solver, down, angleDeg, alpha)) / (2 * hp);
    const TFloat dAlpha = -dFdp / slope;
    // v = vT c with dc/dalpha = -alpha / c, so dv/dp = c dvT/dp - vT alpha / c dalpha/dp, with
    // dalpha/dp taken from the line above.
    out.push_back(c * TransverseVelocityDerivative(values, p) - vT * alpha / c * dAlpha);
  }
  return out;
}

std::vector<TFloat> LeakyModeDerivatives(const SurfaceModeSolver& solver, const SampleValues& values,
                                         TFloat angleDeg, ComplexTFloat alpha,
                                         const std::vector<FitParameter>& free) {
  std::vector<TFloat> out;
  if (free.empty()) return out;
  const auto secularAt = [&](const SampleValues& at, ComplexTFloat a) {
    return solver.complexSecular(Structure(at), BackscatteringQd(angleDeg, at.lambdaNm, at.thicknessNm), a);
  };
  const TFloat vT = TransverseVelocity(Structure(values).substrate);
  // The principal complex square root of 1 - alpha^2.
  const ComplexTFloat c = std::sqrt(ComplexTFloat(1) - alpha * alpha);
  // F is analytic in alpha: a real step gives its complex derivative.
  const TFloat h = kAlphaStep;
  const ComplexTFloat slope = (secularAt(values, alpha + h) - secularAt(values, alpha - h)) / (2 * h);
  for (FitParameter p : free) {
    const TFloat hp = DifferenceStep(values, p);
    SampleValues up = values, down = values;
    SetParameterValue(up, p, ParameterValue(values, p) + hp);
    SetParameterValue(down, p, ParameterValue(values, p) - hp);
    const ComplexTFloat dFdp = (secularAt(up, alpha) - secularAt(down, alpha)) / (2 * hp);
    const ComplexTFloat dAlpha = -dFdp / slope;
    // Only the real part is kept, because the model's peak is placed at Re v.
    out.push_back((c * TransverseVelocityDerivative(values, p) - vT * alpha / c * dAlpha).real());
  }
  return out;
}

std::vector<TFloat> MissingModeDerivatives(const SampleValues& values,
                                           const std::vector<FitParameter>& free) {
  std::vector<TFloat> out;
  // A missing mode sits at vT_S, so its derivative is that of vT_S alone, and no secular
  // evaluation is needed.
  for (FitParameter p : free) out.push_back(TransverseVelocityDerivative(values, p));
  return out;
}

}  // namespace bls
