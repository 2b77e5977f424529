// The boundary-condition matrix written the plain way, kept as the yardstick
// of the tuned evaluation: every entry is the complex formula of its row and
// column, evaluated term by term with full complex products, each partial wave
// taking its own branch and its own sine, cosine or exponential calls. The
// tuned BuildBoundaryMatrix and EvaluateDetG must give the same bits for every
// input, NaN and infinity included.
#pragma once

#include <cmath>

#include "support/ReferenceDeterminant.h"

namespace bls::test::reference {

// Everything one evaluation reads.
struct DetGCase {
  TFloat v = 0;                         // m/s
  TFloat q = 0;                         // 1/m
  TFloat rhoSub = 0, rhoLay = 0;        // kg/m3
  TFloat thicknessM = 0;                // m
  TFloat c11S = 0, c12S = 0, c44S = 0;  // GPa
  TFloat c11L = 0, c12L = 0, c44L = 0;  // GPa
};

inline constexpr TFloat kK = 1e9L;  // GPa to Pa

inline TZespol Real(TFloat r) { return {r, 0}; }
inline TZespol Scale(TFloat s, TZespol z) { return {s * z.re, s * z.im}; }

// gamma = beta above the bulk velocity (1 - x < 0), -i alpha at or below it;
// E- = exp(-i gamma q d), E+ = exp(+i gamma q d) written per branch.
struct Wave {
  TZespol gamma, minus, plus;
};
inline Wave LayerWave(TFloat x, TFloat qd) {
  if (1 - x < 0) {
    const TFloat beta = std::sqrt(x - 1);
    const TFloat phase = beta * qd;
    return {{beta, 0}, {std::cos(-phase), std::sin(-phase)}, {std::cos(phase), std::sin(phase)}};
  }
  const TFloat alpha = std::sqrt(1 - x);
  const TFloat decay = alpha * qd;
  return {{0, -alpha}, {std::exp(-decay), 0}, {std::exp(decay), 0}};
}
inline TZespol SubstrateGamma(TFloat x) {
  if (1 - x < 0) return {std::sqrt(x - 1), 0};
  return {0, -std::sqrt(1 - x)};
}

// Fills a fresh 7 x 7 storage (row and column 0 unused).
inline Matrix BoundaryMatrix(const DetGCase& c) {
  Matrix m(7, std::vector<TZespol>(7));
  const TFloat K = kK, q = c.q;
  const TFloat xTL = ((c.v * c.v) * c.rhoLay) / (c.c44L * K);
  const TFloat xLL = ((c.v * c.v) * c.rhoLay) / (c.c11L * K);
  const TFloat xTS = ((c.v * c.v) * c.rhoSub) / (c.c44S * K);
  const TFloat xLS = ((c.v * c.v) * c.rhoSub) / (c.c11S * K);
  const TFloat qd = q * c.thicknessM;
  const Wave tl = LayerWave(xTL, qd);
  const Wave ll = LayerWave(xLL, qd);
  const TZespol gTS = SubstrateGamma(xTS), gLS = SubstrateGamma(xLS);
  const TZespol gTL = tl.gamma, gLL = ll.gamma;
  const TZespol zero{0, 0}, one{1, 0};

  m[5][1] = m[5][2] = m[6][1] = m[6][2] = zero;

  const TZespol gTL2 = Mul(gTL, gTL);
  const TZespol gLL2 = Mul(gLL, gLL);
  const TZespol normalLL = Add(Scale(c.c11L, gLL2), Real(c.c12L));  // c11 gamma^2 + c12

  m[1][3] = Sub(zero, gTL);
  m[2][3] = Real(-1);
  m[3][3] = Scale(K * c.c44L * q, Sub(gTL2, one));
  m[4][3] = Scale(c.c11L - c.c12L, Scale(K * q, gTL));
  m[5][3] = Mul(Scale(q, Sub(one, gTL2)), tl.minus);
  m[6][3] = Mul(Scale(c.c12L - c.c11L, Scale(K * q, gTL)), tl.minus);

  m[1][4] = Real(-1);
  m[2][4] = gLL;
  m[3][4] = Scale(2 * K * c.c44L * q, gLL);
  m[4][4] = Scale(-K * q, normalLL);
  m[5][4] = Mul(Scale(-2 * q, gLL), ll.minus);
  m[6][4] = Mul(Scale(K * q, normalLL), ll.minus);

  m[1][5] = gTL;
  m[2][5] = Real(-1);
  m[3][5] = Scale(K * c.c44L * q, Sub(gTL2, one));
  m[4][5] = Scale(c.c12L - c.c11L, Scale(K * q, gTL));
  m[5][5] = Mul(Scale(q, Sub(one, gTL2)), tl.plus);
  m[6][5] = Mul(Scale(c.c11L - c.c12L, Scale(K * q, gTL)), tl.plus);

  m[1][6] = Real(-1);
  m[2][6] = Sub(zero, gLL);
  m[3][6] = Scale(-2 * K * c.c44L * q, gLL);
  m[4][6] = Scale(-K * q, normalLL);
  m[5][6] = Mul(Scale(2 * q, gLL), ll.plus);
  m[6][6] = Mul(Scale(K * q, normalLL), ll.plus);

  m[1][1] = Sub(zero, gTS);
  m[2][1] = one;
  m[3][1] = Scale(K * c.c44S * q, Sub(one, Mul(gTS, gTS)));
  m[4][1] = Scale(c.c11S - c.c12S, Scale(K * q, gTS));

  m[1][2] = one;
  m[2][2] = gLS;
  m[3][2] = Scale(2 * K * c.c44S * q, gLS);
  m[4][2] = Scale(K * q, Add(Scale(c.c11S, Mul(gLS, gLS)), Real(c.c12S)));
  return m;
}

}  // namespace bls::test::reference
