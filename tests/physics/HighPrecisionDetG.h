// An independent evaluation of the boundary determinant det_g for the tests:
// the window's 6 x 6 matrix (partial waves exp(i q (x + gamma z)), rows the
// continuity of displacement and stress at the interface and the free
// surface), built entry by entry from its table with MPFR/MPC at 256 bits and
// reduced by Gaussian elimination. Nothing of the code under test is used.
//
// reduced(v, q) = det_g / (4 gamma_TL gamma_LL), in the same units as det_g.
// At 256 bits the division is harmless even a hair away from a layer bulk
// velocity (gamma -> 0 costs some twenty of the seventy-seven digits), and
// below the substrate's transverse velocity the quotient is real.
#pragma once

#include <complex>
#include <memory>

#include "physics/Material.h"

namespace bls::test {

// The substrate's transverse partial wave exp(i q gamma z) in z < 0, gamma^2
// = x - 1, x = rho v^2 / c44: which root of the two.
enum class TransverseWave {
  // The window's det_g: below vT gamma = -i sqrt(1 - x), decaying with
  // depth; above it gamma = +sqrt(x - 1), whose phase moves up towards the
  // surface: the incoming wave. For a complex v, +sqrt(x - 1) (principal).
  AsDetG,
  // The outgoing wave: above vT gamma = -sqrt(x - 1), phase and energy
  // moving down, away from the surface; for v_i < 0, -sqrt(x - 1)
  // (principal root, Re gamma < 0, Im gamma > 0: it grows with depth); below
  // vT, the limit of the same from v_i < 0, gamma = +i sqrt(1 - x).
  Outgoing,
};

class HighPrecisionDetG {
 public:
  HighPrecisionDetG(const Material& substrate, const Material& layer, long double thicknessM);
  ~HighPrecisionDetG();
  HighPrecisionDetG(const HighPrecisionDetG&) = delete;
  HighPrecisionDetG& operator=(const HighPrecisionDetG&) = delete;

  // det_g / (4 gamma_TL gamma_LL) at v * (1 + relativeOffset) (m/s) and q
  // (1/m); the offset is applied at full precision.
  std::complex<long double> reduced(long double v, long double q, long double relativeOffset = 0) const;
  // The same at v = vT_S of the substrate, computed at full precision, and
  // q * (1 + relativeOffset).
  std::complex<long double> reducedAtSubstrateTransverse(long double q, long double relativeOffset) const;

  // det_g / (4 gamma_TL gamma_LL) at a complex velocity (m/s), with the
  // substrate's transverse wave as chosen and its longitudinal one bound
  // (gamma_LS = -i sqrt(1 - x_LS), principal root: Im gamma_LS <= 0).
  std::complex<long double> reduced(std::complex<long double> v, long double q, TransverseWave wave) const;
  // One Newton step on that function from v, relative: (v' - v) / v. Its
  // size is the distance of v from the zero next to it, to first order.
  std::complex<long double> newtonStep(std::complex<long double> v, long double q, TransverseWave wave) const;

  // Whether the real part of reduced changes sign between v (1 - width) and
  // v (1 + width): a zero within `width` relative of v.
  bool zeroNear(long double v, long double q, long double width) const;
  // The number of sign changes of the real part of reduced over `samples`
  // equal steps from vLow to vHigh.
  int signChanges(long double vLow, long double vHigh, long double q, int samples) const;
  // The same on the outgoing sheet (real velocities below vT, where the
  // quotient is real there too).
  int outgoingSignChanges(long double vLow, long double vHigh, long double q, int samples) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The Rayleigh velocity of a half-space (m/s): the root in (0, 1) of the
// Rayleigh cubic in xi = (v / vT)^2,
//   xi^3 - 8 xi^2 + (24 - 16 k) xi - 16 (1 - k) = 0,  k = (vT / vL)^2,
// by bisection in long double.
long double RayleighVelocity(const Material& m);

}  // namespace bls::test
