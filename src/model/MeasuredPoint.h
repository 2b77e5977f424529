// One measured table entry as a point of the dispersion diagram. Shared by the
// dispersion plot and the measured-velocity marks of the det_g plot.
#pragma once

#include <cmath>

#include "model/Conventions.h"

namespace bls {

// Phase velocity (m/s) of a measured frequency f (GHz) at the angle of
// incidence theta (rad) for the laser line lambda (nm): lambda * f /
// (2 sin theta). nm * GHz = m/s, and the truncated pi cancels, so no pi at all.
inline TFloat MeasuredVelocity(TFloat lambdaNm, TFloat f, TFloat theta) {
  return lambdaNm * f / (2 * std::sin(theta));
}

// Abscissa of the dispersion plot, q*d in hundredths, with q = 4 pi sin(theta)
// / lambda: sin(theta) * (4 pi * d) * 100 / lambda, in that order.
inline TFloat MeasuredQdTimes100(TFloat theta, TFloat thicknessNm, TFloat lambdaNm) {
  return std::sin(theta) * (kFourPi * thicknessNm) * 100 / lambdaNm;
}

}  // namespace bls
