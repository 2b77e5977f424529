// The secular function of sagittal surface waves in a layer on a substrate:
// the boundary determinant with the false zeros at the layer's bulk
// velocities taken out.
//
// The boundary determinant det_g (columns: substrate T, substrate L, layer T
// with E-, layer L with E-, layer T with E+, layer L with E+) is odd in each
// of the layer's vertical wavenumber ratios gamma_TL and gamma_LL: swapping
// the sign of gamma swaps the E- and E+ columns of that wave. Replacing each
// pair by its half-sum S and its half-difference over gamma D gives
//   det_g = 4 gamma_TL gamma_LL F,   F = det[c1, c2, S_T, S_L, D_T, D_L],
// and the entries of S and D hold only gamma^2, cos(gamma q d),
// gamma sin(gamma q d) and sin(gamma q d)/gamma: entire functions of gamma^2,
// so F has no zero where a layer wave turns from evanescent to propagating.
//
// The variable is the substrate's transverse decay constant alpha
// (gamma_TS = -i alpha, v = vT_S sqrt(1 - alpha^2)): F is analytic in alpha
// through alpha = 0, where a mode meets vT_S (a cut-off), so a root moves
// linearly in alpha there while v - vT_S moves like its square. alpha > 0 is
// the proper sheet (the substrate's transverse wave decays with depth),
// alpha < 0 the improper one (it grows). The substrate's longitudinal wave
// always takes the bound branch: alpha_LS = principal sqrt(1 - x_LS).
//
// Rows are scaled so that every entry is of order one: the stress rows at
// the interface and the normal stress at the free surface are divided by
// K q c44_S, the shear stress at the free surface by q. F then depends on q
// and d only through q d, and det_g = 4 gamma_TL gamma_LL (K q c44_S)^3 q F.
#pragma once

#include <cmath>
#include <complex>

#include "physics/Material.h"

namespace bls {

using ComplexTFloat = std::complex<TFloat>;

class SecularFunction {
 public:
  // Both materials must pass CheckMaterial (throws BadMaterial otherwise),
  // and neither transverse velocity may exceed 1000 times the other (the
  // number of guided modes grows with that ratio; beyond it they are not
  // traced).
  SecularFunction(const Material& substrate, const Material& layer);

  // F at a real alpha (either sheet, |alpha| < 1) and q d > 0 (q d = 0 is the
  // layer of zero thickness). Below vT_S every entry of F's matrix is a real
  // number times a fixed power of i, so F is evaluated as a real determinant:
  // the same value as complexValue up to rounding, several times faster.
  TFloat value(TFloat alpha, TFloat qd) const;

  // F at a complex alpha, from the complex column entries (the continuation
  // onto complex velocities). For a real alpha its imaginary part is rounding.
  ComplexTFloat complexValue(ComplexTFloat alpha, TFloat qd) const;

  // v = vT_S sqrt(1 - alpha^2), m/s, for |alpha| <= 1.
  TFloat velocity(TFloat alpha) const;
  // The alpha >= 0 of a velocity 0 <= v <= vT_S.
  TFloat alpha(TFloat velocity) const;
  // v = vT_S sqrt(1 - alpha^2) at a complex alpha, the root with a positive
  // real part: m/s.
  ComplexTFloat complexVelocity(ComplexTFloat alpha) const;

  TFloat substrateTransverseVelocity() const { return vTS_; }                      // m/s
  TFloat substrateLongitudinalVelocity() const { return vTS_ / std::sqrt(kLS_); }  // m/s
  // alpha at the lowest velocity searched, half the smaller transverse
  // velocity of the two materials. A Rayleigh wave is faster than 0.69 of
  // its transverse velocity for any Poisson ratio; that no mode of the
  // layered structure crosses this bound is checked wherever modes are
  // counted (FindCutOffs).
  TFloat alphaMax() const { return alphaMax_; }

  // Ratios of the layer's squared vertical wavenumbers to (1 - alpha^2):
  // gamma_TL^2 = layerTransverse (1 - alpha^2) - 1, same for longitudinal.
  // Above 1 that layer wave propagates in part of the range (a soft layer).
  TFloat layerTransverseRatio() const { return aTL_; }
  TFloat layerLongitudinalRatio() const { return aLL_; }

 private:
  TFloat vTS_ = 0;                               // substrate transverse velocity, m/s
  TFloat alphaMax_ = 0;                          // alpha at half the smaller transverse velocity
  TFloat kLS_ = 0;                               // c44_S / c11_S: x_LS = kLS (1 - alpha^2)
  TFloat aTL_ = 0;                               // rho_L c44_S / (rho_S c44_L)
  TFloat aLL_ = 0;                               // rho_L c44_S / (rho_S c11_L)
  TFloat s11_ = 0, s12_ = 0, dS_ = 0;            // c11_S, c12_S, c11_S - c12_S over c44_S
  TFloat l44_ = 0, l11_ = 0, l12_ = 0, dL_ = 0;  // c44_L, c11_L, c12_L, c11_L - c12_L over c44_S
};

}  // namespace bls
