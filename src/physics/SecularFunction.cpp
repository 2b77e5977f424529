#include "physics/SecularFunction.h"

#include <cmath>
#include <string>
#include <utility>

#include "numeric/ShortestText.h"
#include "physics/MaterialCheck.h"

namespace bls {

namespace {

// A layer wave that decays by more than this factor of e across the layer
// takes the exponential columns (see Value below).
constexpr TFloat kDecaySwitch = 1;

// Determinant of a 6 x 6 matrix by Gaussian elimination with partial
// pivoting (in place). The entries are of order one, so no threshold: an
// exactly zero pivot column gives zero.
template <class T, class Magnitude>
T Determinant6(T a[6][6], Magnitude magnitude) {
  T det = 1;
  for (int k = 0; k < 6; ++k) {
    int pivot = k;
    TFloat best = magnitude(a[k][k]);
    for (int r = k + 1; r < 6; ++r) {
      const TFloat m = magnitude(a[r][k]);
      if (m > best) {
        best = m;
        pivot = r;
      }
    }
    if (best == 0) return T(0);
    if (pivot != k) {
      for (int c = k; c < 6; ++c) std::swap(a[k][c], a[pivot][c]);
      det = -det;
    }
    const T inverse = T(1) / a[k][k];
    det *= a[k][k];
    for (int r = k + 1; r < 6; ++r) {
      const T factor = a[r][k] * inverse;
      if (factor == T(0)) continue;
      for (int c = k + 1; c < 6; ++c) a[r][c] -= factor * a[k][c];
    }
  }
  return det;
}

// cos(gamma q d) and sin(gamma q d)/gamma of a layer wave from u = gamma^2
// (real): both are even in gamma, so the sign of the square root never
// matters, and at u = 0 they are 1 and q d.
struct EvenTerms {
  TFloat cosine;         // cos(gamma q d)
  TFloat sineOverGamma;  // sin(gamma q d) / gamma
};

EvenTerms LayerTerms(TFloat u, TFloat qd) {
  if (u > 0) {
    const TFloat beta = std::sqrt(u);
    TFloat s, c;
    ::sincosl(beta * qd, &s, &c);
    return {c, beta * qd == 0 ? qd : s / beta};
  }
  if (u < 0) {
    // gamma = -i a: cosh(a q d) and sinh(a q d)/a, both from one expm1 so
    // that a small a q d keeps its digits.
    const TFloat a = std::sqrt(-u);
    if (a * qd == 0) return {1, qd};
    const TFloat e = std::expm1(a * qd);
    const TFloat sinh = e * (e + 2) / (2 * (e + 1));
    return {sinh + 1 / (e + 1), sinh / a};
  }
  return {1, qd};
}

struct ComplexEvenTerms {
  ComplexTFloat cosine;
  ComplexTFloat sineOverGamma;
};

ComplexEvenTerms LayerTerms(ComplexTFloat u, TFloat qd) {
  const ComplexTFloat gamma = std::sqrt(u);
  const ComplexTFloat phase = gamma * qd;
  if (phase == ComplexTFloat(0)) return {ComplexTFloat(1), ComplexTFloat(qd)};
  return {std::cos(phase), std::sin(phase) / gamma};
}

}  // namespace

SecularFunction::SecularFunction(const Material& substrate, const Material& layer) {
  CheckMaterial(substrate, "substrate");
  CheckMaterial(layer, "layer");
  vTS_ = TransverseVelocity(substrate);
  const TFloat vTL = TransverseVelocity(layer);
  if (!(vTS_ <= 1000 * vTL && vTL <= 1000 * vTS_)) {
    throw BadMaterial("layer: transverse velocity " + ShortestText(static_cast<double>(vTL)) +
                      " m/s differs from the substrate's " + ShortestText(static_cast<double>(vTS_)) +
                      " m/s by more than a factor of 1000");
  }
  const TFloat vLow = (vTL < vTS_ ? vTL : vTS_) / 2;
  alphaMax_ = alpha(vLow);

  const TFloat c44S = substrate.c44;
  kLS_ = c44S / substrate.c11;
  aTL_ = (layer.density * c44S) / (substrate.density * layer.c44);
  aLL_ = (layer.density * c44S) / (substrate.density * layer.c11);
  s11_ = substrate.c11 / c44S;
  s12_ = substrate.c12 / c44S;
  dS_ = (substrate.c11 - substrate.c12) / c44S;
  l44_ = layer.c44 / c44S;
  l11_ = layer.c11 / c44S;
  l12_ = layer.c12 / c44S;
  dL_ = (layer.c11 - layer.c12) / c44S;
}

TFloat SecularFunction::velocity(TFloat alpha) const { return vTS_ * std::sqrt((1 - alpha) * (1 + alpha)); }

ComplexTFloat SecularFunction::complexVelocity(ComplexTFloat alpha) const {
  return vTS_ * std::sqrt((TFloat(1) - alpha) * (TFloat(1) + alpha));
}

TFloat SecularFunction::alpha(TFloat velocity) const {
  const TFloat r = velocity / vTS_;
  return std::sqrt((1 - r) * (1 + r));
}

// The entries below are those of complexValue divided by i^(r + c), with
// row phases r = (1, 0, 0, 1, 0, 1) and column phases c = (0, 1, 0, 1, 1, 0):
// for a real alpha every quotient is real, and F = i^6 det R = -det R.
//
// Columns, and why two forms: where a layer wave is evanescent (gamma = -i a)
// its S and D columns hold cosh(a q d) and sinh(a q d) at the free surface,
// and F's terms of order exp(2 a q d) cancel to order one (cosh^2 - sinh^2):
// at q d = 30 that would cost ten of the nineteen digits. Once a q d exceeds
// kDecaySwitch the wave's own columns are used instead, the one that decays
// from the interface (E-) and the one that decays from the free surface (E+
// times exp(-a q d)): every entry then stays of order one, and
// det(c3, c5) = -2 gamma det(S, D) gives back F exactly. a > 1 / q d there,
// so dividing by a is harmless.
TFloat SecularFunction::value(TFloat alpha, TFloat qd) const {
  const TFloat x = (1 - alpha) * (1 + alpha);  // (v / vT_S)^2
  const TFloat alphaL2 = 1 - kLS_ * x;         // substrate longitudinal alpha^2
  const TFloat alphaL = std::sqrt(alphaL2);
  const TFloat uT = aTL_ * x - 1;           // gamma_TL^2
  const TFloat uL = aLL_ * x - 1;           // gamma_LL^2
  const TFloat normalL = l11_ * uL + l12_;  // (c11 gamma^2 + c12) / c44_S of the layer
  const TFloat shearT = 1 - uT;

  // Columns: substrate T, substrate L, layer T (S_T), layer L (S_L), layer T
  // (D_T), layer L (D_L).
  TFloat r[6][6] = {
      {alpha, -1, 0, 1, 1, 0},
      {1, -alphaL, -1, 0, 0, 1},
      {1 + alpha * alpha, -2 * alphaL, l44_ * (uT - 1), 0, 0, 2 * l44_},
      {-dS_ * alpha, s11_ * alphaL2 - s12_, 0, normalL, -dL_, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
  };
  TFloat factor = -1;  // F = factor det R

  const TFloat aT = uT < 0 ? std::sqrt(-uT) : 0;
  if (aT * qd > kDecaySwitch) {
    // Column phases stay (0, 0): F gains -exp(a q d) / (2 a).
    const TFloat e = std::exp(-aT * qd);
    const TFloat column3[6] = {aT, -1, -l44_ * shearT, -aT * dL_, shearT * e, aT * dL_ * e};
    const TFloat column5[6] = {-aT * e, -e, -l44_ * shearT * e, aT * dL_ * e, shearT, -aT * dL_};
    for (int k = 0; k < 6; ++k) {
      r[k][2] = column3[k];
      r[k][4] = column5[k];
    }
    factor *= -1 / (2 * aT * e);
  } else {
    const EvenTerms t = LayerTerms(uT, qd);
    r[4][2] = shearT * t.cosine;
    r[5][2] = dL_ * uT * t.sineOverGamma;
    r[4][4] = -shearT * t.sineOverGamma;
    r[5][4] = dL_ * t.cosine;
  }

  const TFloat aL = uL < 0 ? std::sqrt(-uL) : 0;
  if (aL * qd > kDecaySwitch) {
    // Column phases stay (1, 1): F gains exp(a q d) / (2 a).
    const TFloat e = std::exp(-aL * qd);
    const TFloat column4[6] = {1, -aL, -2 * aL * l44_, normalL, 2 * aL * e, -normalL * e};
    const TFloat column6[6] = {e, aL * e, 2 * aL * l44_ * e, normalL * e, -2 * aL, -normalL};
    for (int k = 0; k < 6; ++k) {
      r[k][3] = column4[k];
      r[k][5] = column6[k];
    }
    factor *= 1 / (2 * aL * e);
  } else {
    const EvenTerms l = LayerTerms(uL, qd);
    r[4][3] = 2 * uL * l.sineOverGamma;
    r[5][3] = -normalL * l.cosine;
    r[4][5] = -2 * l.cosine;
    r[5][5] = -normalL * l.sineOverGamma;
  }
  return factor * Determinant6(r, [](TFloat v) { return std::fabs(v); });
}

ComplexTFloat SecularFunction::complexValue(ComplexTFloat alpha, TFloat qd) const {
  using C = ComplexTFloat;
  const C i(0, 1);
  const C x = (TFloat(1) - alpha) * (TFloat(1) + alpha);
  const C gammaTS = -i * alpha;
  const C gammaLS = -i * std::sqrt(TFloat(1) - kLS_ * x);
  const C uT = aTL_ * x - TFloat(1);
  const C uL = aLL_ * x - TFloat(1);
  const C normalL = l11_ * uL + l12_;
  const C shearT = TFloat(1) - uT;

  C m[6][6] = {
      {-gammaTS, 1, 0, -1, -1, 0},
      {1, gammaLS, -1, 0, 0, 1},
      {TFloat(1) - gammaTS * gammaTS, TFloat(2) * gammaLS, l44_ * (uT - TFloat(1)), 0, 0, 2 * l44_},
      {dS_ * gammaTS, s11_ * gammaLS * gammaLS + s12_, 0, -normalL, dL_, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
  };
  C factor = 1;  // F = factor det M

  // The decaying root: Im gamma <= 0, |E-| = exp(Im(gamma) q d) <= 1.
  const auto decaying = [](C u) {
    const C g = std::sqrt(u);
    return g.imag() > 0 ? -g : g;
  };
  const C gT = decaying(uT);
  if (-gT.imag() * qd > kDecaySwitch) {
    // det(c3, c5 E-) = -2 gamma E- det(S_T, D_T).
    const C e = std::exp(-i * gT * qd);
    const C column3[6] = {-gT, -1, l44_ * (uT - TFloat(1)), dL_ * gT, shearT * e, -dL_ * gT * e};
    const C column5[6] = {gT * e, -e, l44_ * (uT - TFloat(1)) * e, -dL_ * gT * e, shearT, dL_ * gT};
    for (int k = 0; k < 6; ++k) {
      m[k][2] = column3[k];
      m[k][4] = column5[k];
    }
    factor /= TFloat(-2) * gT * e;
  } else {
    const ComplexEvenTerms t = LayerTerms(uT, qd);
    m[4][2] = shearT * t.cosine;
    m[5][2] = i * dL_ * uT * t.sineOverGamma;
    m[4][4] = -i * shearT * t.sineOverGamma;
    m[5][4] = -dL_ * t.cosine;
  }

  const C gL = decaying(uL);
  if (-gL.imag() * qd > kDecaySwitch) {
    // det(c4, c6 E-) = -2 gamma E- det(S_L, D_L).
    const C e = std::exp(-i * gL * qd);
    const C column4[6] = {-1, gL, TFloat(2) * l44_ * gL, -normalL, TFloat(-2) * gL * e, normalL * e};
    const C column6[6] = {-e, -gL * e, TFloat(-2) * l44_ * gL * e, -normalL * e, TFloat(2) * gL, normalL};
    for (int k = 0; k < 6; ++k) {
      m[k][3] = column4[k];
      m[k][5] = column6[k];
    }
    factor /= TFloat(-2) * gL * e;
  } else {
    const ComplexEvenTerms l = LayerTerms(uL, qd);
    m[4][3] = TFloat(2) * i * uL * l.sineOverGamma;
    m[5][3] = normalL * l.cosine;
    m[4][5] = TFloat(-2) * l.cosine;
    m[5][5] = -i * normalL * l.sineOverGamma;
  }
  return factor * Determinant6(m, [](const C& v) { return std::fabs(v.real()) + std::fabs(v.imag()); });
}

}  // namespace bls
