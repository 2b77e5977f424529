// The model of one BLS measurement in backscattering: light of wavelength
// lambda falls on the surface at an angle theta to the normal and is scattered
// straight back, so the phonon's wave vector along the surface is twice the
// light's in-plane component, q = 4 pi sin(theta) / lambda. A mode of phase
// velocity v then shows a frequency shift f = v q / (2 pi) = 2 v sin(theta) /
// lambda. Exact pi throughout.
#pragma once

#include "numeric/TypyPod.h"

namespace bls {

// sin(theta) for an angle in degrees.
TFloat SinOfDegrees(TFloat angleDeg);

// q = 4 pi sin(theta) / lambda, 1/m, for lambda in nm.
TFloat BackscatteringWaveNumber(TFloat angleDeg, TFloat lambdaNm);

// q * d, dimensionless, for lambda and d in nm.
TFloat BackscatteringQd(TFloat angleDeg, TFloat lambdaNm, TFloat thicknessNm);

// f = 2 v sin(theta) / lambda: GHz for v in m/s and lambda in nm
// (m/s per nm is GHz).
TFloat BackscatteringFrequencyGHz(TFloat velocity, TFloat angleDeg, TFloat lambdaNm);

// v = f lambda / (2 sin(theta)), m/s, the inverse of the above.
TFloat BackscatteringVelocity(TFloat frequencyGHz, TFloat angleDeg, TFloat lambdaNm);

}  // namespace bls
