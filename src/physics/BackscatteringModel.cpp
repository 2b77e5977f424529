/*
 * Evaluates the backscattering relations between angle, wavelength, thickness, wave number,
 * frequency and velocity, each through SinOfDegrees with an extended-precision pi.
 */
#include "physics/BackscatteringModel.h"

#include <cmath>
#include <numbers>

#include "physics/Material.h"

namespace bls {

namespace {
constexpr TFloat kPi = std::numbers::pi_v<TFloat>;
}  // namespace

TFloat SinOfDegrees(TFloat angleDeg) { return std::sin(angleDeg * (kPi / 180)); }

TFloat BackscatteringWaveNumber(TFloat angleDeg, TFloat lambdaNm) {
  // kMetresPerNm turns lambda into metres, so q comes out in 1/m.
  return 4 * kPi * SinOfDegrees(angleDeg) / (lambdaNm * kMetresPerNm);
}

TFloat BackscatteringQd(TFloat angleDeg, TFloat lambdaNm, TFloat thicknessNm) {
  // nm cancel: no 1e-9 factors to round.
  return 4 * kPi * SinOfDegrees(angleDeg) * thicknessNm / lambdaNm;
}

TFloat BackscatteringFrequencyGHz(TFloat velocity, TFloat angleDeg, TFloat lambdaNm) {
  // For v = 3000 m/s, 90 degrees and 500 nm: 2 * 3000 * 1 / 500 = 12 GHz.
  return 2 * velocity * SinOfDegrees(angleDeg) / lambdaNm;
}

TFloat BackscatteringVelocity(TFloat frequencyGHz, TFloat angleDeg, TFloat lambdaNm) {
  return frequencyGHz * lambdaNm / (2 * SinOfDegrees(angleDeg));
}

}  // namespace bls
