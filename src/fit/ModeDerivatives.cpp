#include "fit/ModeDerivatives.h"

#include <algorithm>
#include <cmath>

#include "physics/BackscatteringModel.h"

namespace bls {

namespace {

constexpr TFloat kRelativeStep = 1e-6L;
// u is of order one away from a cut-off: an absolute step.
constexpr TFloat kDecayStep = 1e-6L;

TFloat SubstrateTransverseVelocity(const SampleValues& values) {
  return TransverseVelocity(Structure(values).substrate);
}

// F as a function of the decay rate u at the sample `values`.
TFloat SecularInDecay(const SurfaceModeSolver& solver, const SampleValues& values, TFloat angleDeg, TFloat u) {
  const LayeredHalfSpace structure = Structure(values);
  const TFloat vT = TransverseVelocity(structure.substrate);
  const TFloat qd = BackscatteringQd(angleDeg, values.lambdaNm, values.thicknessNm);
  return solver.Secular(structure, qd, vT * std::sqrt(1 - u * u));
}

TFloat DecayOf(TFloat velocity, TFloat vT) {
  const TFloat ratio = std::min(velocity / vT, 1.0L);
  return std::sqrt(1 - ratio * ratio);
}

// dF/du at u, central where u - h stays >= 0, one-sided of second order
// otherwise.
TFloat SecularSlope(const SurfaceModeSolver& solver, const SampleValues& values, TFloat angleDeg, TFloat u,
                    TFloat atU) {
  const TFloat h = kDecayStep;
  const auto G = [&](TFloat at) { return SecularInDecay(solver, values, angleDeg, at); };
  if (u > 2 * h) return (G(u + h) - G(u - h)) / (2 * h);
  return (-3 * atU + 4 * G(u + h) - G(u + 2 * h)) / (2 * h);
}

// dvT_S / dp: vT_S = sqrt((c11 - c12) / 2 * 1e9 / rho) moves with the
// substrate's constants only.
TFloat TransverseVelocityDerivative(const SampleValues& values, FitParameter p) {
  const TFloat d = SubstrateTransverseVelocity(values) / (2 * (values.c11Substrate - values.c12Substrate));
  if (p == FitParameter::C11Substrate) return d;
  if (p == FitParameter::C12Substrate) return -d;
  return 0;
}

}  // namespace

TFloat DifferenceStep(const SampleValues& values, FitParameter p) {
  TFloat size = std::fabs(ParameterValue(values, p));
  if (p == FitParameter::C12Layer) size = std::max(size, std::fabs(values.c11Layer));
  if (p == FitParameter::C12Substrate) size = std::max(size, std::fabs(values.c11Substrate));
  return kRelativeStep * size;
}

TFloat PolishMode(const SurfaceModeSolver& solver, const SampleValues& values, TFloat angleDeg, TFloat root) {
  const TFloat vT = SubstrateTransverseVelocity(values);
  const TFloat u = DecayOf(root, vT);
  const TFloat g = SecularInDecay(solver, values, angleDeg, u);
  if (g == 0) return root;
  const TFloat slope = SecularSlope(solver, values, angleDeg, u, g);
  if (slope == 0 || !std::isfinite(slope)) return root;
  const TFloat step = -g / slope;
  if (!(std::fabs(step) <= std::max(1e-6L, 1e-3L * u)) || u + step < 0) return root;
  const TFloat polished = u + step;
  return vT * std::sqrt(1 - polished * polished);
}

std::vector<TFloat> ModeDerivatives(const SurfaceModeSolver& solver, const SampleValues& values,
                                    TFloat angleDeg, TFloat velocity, const std::vector<FitParameter>& free) {
  std::vector<TFloat> out;
  if (free.empty()) return out;
  const TFloat vT = SubstrateTransverseVelocity(values);
  const TFloat u = DecayOf(velocity, vT);
  const TFloat c = velocity / vT;  // sqrt(1 - u^2)
  const TFloat slope =
      SecularSlope(solver, values, angleDeg, u, u > 2 * kDecayStep ? 0 : SecularInDecay(solver, values, angleDeg, u));
  for (FitParameter p : free) {
    const TFloat h = DifferenceStep(values, p);
    SampleValues up = values, down = values;
    SetParameterValue(up, p, ParameterValue(values, p) + h);
    SetParameterValue(down, p, ParameterValue(values, p) - h);
    const TFloat dGdp =
        (SecularInDecay(solver, up, angleDeg, u) - SecularInDecay(solver, down, angleDeg, u)) / (2 * h);
    const TFloat dudp = -dGdp / slope;
    out.push_back(c * TransverseVelocityDerivative(values, p) - vT * u / c * dudp);
  }
  return out;
}

std::vector<TFloat> MissingModeDerivatives(const SampleValues& values, const std::vector<FitParameter>& free) {
  std::vector<TFloat> out;
  for (FitParameter p : free) out.push_back(TransverseVelocityDerivative(values, p));
  return out;
}

}  // namespace bls
