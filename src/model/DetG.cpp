#include "model/DetG.h"

#include <cmath>

#include "numeric/AlgeLin.h"

// One evaluation runs for every scan step, measured point and map cell, so the
// matrix is filled with as few 80-bit loads and stores as the formulas allow:
// every input is read once, each column group is written in one pass, and each
// partial wave is specialised on its branch so that the known zero part of
// gamma (and of the phase factors below the bulk velocity) enters the complex
// products as a constant. The products themselves are kept whole, zero
// factors included: a product with a zero part still gives a signed zero, or
// NaN against an infinity, and those reach the determinant's bits.
#define BLS_INLINE inline __attribute__((always_inline))

namespace bls {

namespace {

BLS_INLINE TZespol Scale(TFloat s, TZespol z) { return {s * z.re, s * z.im}; }
BLS_INLINE TZespol Real(TFloat r) { return {r, 0}; }
BLS_INLINE TZespol Times(TZespol a, TZespol b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
BLS_INLINE TZespol Plus(TZespol a, TZespol b) { return {a.re + b.re, a.im + b.im}; }
BLS_INLINE TZespol Minus(TZespol a, TZespol b) { return {a.re - b.re, a.im - b.im}; }
constexpr TZespol kZero{0, 0};
constexpr TZespol kOne{1, 0};
constexpr TZespol kMinusOne{-1, 0};

// rho v^2 / (c * 1e9): the squared ratio of v to a bulk velocity.
BLS_INLINE TFloat VelocityRatio(TFloat v2, TFloat rho, TFloat modulusGPa) {
  return (v2 * rho) / (modulusGPa * kStressScale);
}

// The row pointers of the 1-based matrix, read once.
struct Rows {
  explicit Rows(TMacierzeZespol& m)
      : r1(m[1].data()), r2(m[2].data()), r3(m[3].data()), r4(m[4].data()), r5(m[5].data()), r6(m[6].data()) {}
  TZespol *r1, *r2, *r3, *r4, *r5, *r6;
};

// What the layer columns need besides the wave itself.
struct LayerTerms {
  TFloat q;     // 1/m
  TFloat kq;    // K q
  TFloat c11L;  // GPa
  TFloat c12L;  // GPa
  TFloat c44L;  // GPa
};

// Columns 3 and 5: the layer's transverse wave with phase E- and E+.
BLS_INLINE void FillTransverse(const Rows& m, const LayerTerms& t, TZespol g, TZespol eMinus, TZespol ePlus) {
  const TZespol g2 = Times(g, g);
  const TZespol shear = Scale(kStressScale * t.c44L * t.q, Minus(g2, kOne));
  const TZespol kqg = Scale(t.kq, g);
  const TFloat d = t.c11L - t.c12L;
  const TFloat nd = t.c12L - t.c11L;
  const TZespol free = Scale(t.q, Minus(kOne, g2));
  m.r1[3] = Minus(kZero, g);
  m.r2[3] = kMinusOne;
  m.r3[3] = shear;
  m.r4[3] = Scale(d, kqg);
  m.r5[3] = Times(free, eMinus);
  m.r6[3] = Times(Scale(nd, kqg), eMinus);
  m.r1[5] = g;
  m.r2[5] = kMinusOne;
  m.r3[5] = shear;
  m.r4[5] = Scale(nd, kqg);
  m.r5[5] = Times(free, ePlus);
  m.r6[5] = Times(Scale(d, kqg), ePlus);
}

// Columns 4 and 6: the layer's longitudinal wave with phase E- and E+.
BLS_INLINE void FillLongitudinal(const Rows& m, const LayerTerms& t, TZespol g, TZespol eMinus, TZespol ePlus) {
  // c11 gamma^2 + c12: the normal stress of a longitudinal wave.
  const TZespol normal = Plus(Scale(t.c11L, Times(g, g)), Real(t.c12L));
  const TZespol interfaceNormal = Scale(-kStressScale * t.q, normal);
  const TZespol surfaceNormal = Scale(t.kq, normal);
  m.r1[4] = kMinusOne;
  m.r2[4] = g;
  m.r3[4] = Scale(2 * kStressScale * t.c44L * t.q, g);
  m.r4[4] = interfaceNormal;
  m.r5[4] = Times(Scale(-2 * t.q, g), eMinus);
  m.r6[4] = Times(surfaceNormal, eMinus);
  m.r1[6] = kMinusOne;
  m.r2[6] = Minus(kZero, g);
  m.r3[6] = Scale(-2 * kStressScale * t.c44L * t.q, g);
  m.r4[6] = interfaceNormal;
  m.r5[6] = Times(Scale(2 * t.q, g), ePlus);
  m.r6[6] = Times(surfaceNormal, ePlus);
}

// Above the bulk velocity (1 - x < 0) gamma = beta is real and the phase
// factors oscillate; at or below it gamma = -i alpha and they are real
// exponentials. Both factors of a propagating wave come from one sincos:
// glibc's extended sine is odd and its cosine even to the bit for every finite
// argument, so sin(-p) = -sin(p) and cos(-p) = cos(p). For an infinite or NaN
// phase they are not (the sign of the NaN differs), so those take the calls
// as written.
template <class Fill>
BLS_INLINE void LayerWave(TFloat x, TFloat qd, Fill fill) {
  if (1 - x < 0) {
    const TFloat beta = std::sqrt(x - 1);
    const TFloat phase = beta * qd;
    if (std::isfinite(phase)) {
      TFloat s, c;
      ::sincosl(phase, &s, &c);
      fill(TZespol{beta, 0}, TZespol{c, -s}, TZespol{c, s});
    } else {
      fill(TZespol{beta, 0}, TZespol{std::cos(-phase), std::sin(-phase)}, TZespol{std::cos(phase), std::sin(phase)});
    }
  } else {
    const TFloat alpha = std::sqrt(1 - x);
    const TFloat decay = alpha * qd;
    fill(TZespol{0, -alpha}, TZespol{std::exp(-decay), 0}, TZespol{std::exp(decay), 0});
  }
}

// Column 1: the substrate's transverse wave, rows 1 ... 4.
BLS_INLINE void FillSubstrateTransverse(const Rows& m, TFloat q, TFloat kq, TFloat c11S, TFloat c12S, TFloat c44S, TZespol g) {
  m.r1[1] = Minus(kZero, g);
  m.r2[1] = kOne;
  m.r3[1] = Scale(kStressScale * c44S * q, Minus(kOne, Times(g, g)));
  m.r4[1] = Scale(c11S - c12S, Scale(kq, g));
}

// Column 2: the substrate's longitudinal wave, rows 1 ... 4.
BLS_INLINE void FillSubstrateLongitudinal(const Rows& m, TFloat q, TFloat kq, TFloat c11S, TFloat c12S, TFloat c44S, TZespol g) {
  m.r1[2] = kOne;
  m.r2[2] = g;
  m.r3[2] = Scale(2 * kStressScale * c44S * q, g);
  m.r4[2] = Scale(kq, Plus(Scale(c11S, Times(g, g)), Real(c12S)));
}

template <class Fill>
BLS_INLINE void SubstrateWave(TFloat x, Fill fill) {
  if (1 - x < 0) {
    fill(TZespol{std::sqrt(x - 1), 0});
  } else {
    fill(TZespol{0, -std::sqrt(1 - x)});
  }
}

}  // namespace

DetGInputs ReadDetGInputs(const Form& form) {
  DetGInputs in;
  in.rhoSub = form.number(ControlId::Edit1);
  in.rhoLay = form.number(ControlId::Edit5);
  in.thicknessM = form.number(ControlId::Edit6) * 1e-9L;
  return in;
}

TFloat Modulus(TZespol z) { return std::sqrt(z.re * z.re + z.im * z.im); }

void BuildBoundaryMatrix(Model& model, TMacierzeZespol& matrix, const DetGInputs& in) {
  model.rhoSub = in.rhoSub;
  model.rhoLay = in.rhoLay;
  model.thicknessM = in.thicknessM;
  model.stressScale = kStressScale;

  // Read once: the matrix stores below may alias the model as far as the
  // compiler knows.
  const TFloat v = model.phaseVelocity;
  const TFloat q = model.waveNumber;
  const TFloat c11S = model.c11SubMod, c12S = model.c12SubMod, c44S = model.c44SubMod;
  const LayerTerms layer{q, kStressScale * q, model.c11LayMod, model.c12LayMod, model.c44LayMod};
  const Rows m(matrix);

  const TFloat v2 = v * v;
  const TFloat qd = q * in.thicknessM;

  m.r5[1] = kZero;
  m.r5[2] = kZero;
  m.r6[1] = kZero;
  m.r6[2] = kZero;

  LayerWave(VelocityRatio(v2, in.rhoLay, layer.c44L), qd, [&](TZespol g, TZespol eMinus, TZespol ePlus) __attribute__((always_inline)) {
    FillTransverse(m, layer, g, eMinus, ePlus);
  });
  LayerWave(VelocityRatio(v2, in.rhoLay, layer.c11L), qd, [&](TZespol g, TZespol eMinus, TZespol ePlus) __attribute__((always_inline)) {
    FillLongitudinal(m, layer, g, eMinus, ePlus);
  });
  SubstrateWave(VelocityRatio(v2, in.rhoSub, c44S), [&](TZespol g) __attribute__((always_inline)) {
    FillSubstrateTransverse(m, q, layer.kq, c11S, c12S, c44S, g);
  });
  SubstrateWave(VelocityRatio(v2, in.rhoSub, c11S), [&](TZespol g) __attribute__((always_inline)) {
    FillSubstrateLongitudinal(m, q, layer.kq, c11S, c12S, c44S, g);
  });
}

TZespol EvaluateDetG(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs, TFloat v, TFloat q) {
  model.phaseVelocity = v;
  model.waveNumber = q;
  BuildBoundaryMatrix(model, matrix, inputs);
  model.detG = Determinant(matrix, kDetGThreshold, nullptr);
  return model.detG;
}

TZespol EvaluateDetG(Workspace& ws, TFloat v, TFloat q) {
  ResizeMatrix(ws.boundaryMatrix, 6, 6);
  return EvaluateDetG(ws.model, ws.boundaryMatrix, ReadDetGInputs(ws.form), v, q);
}

}  // namespace bls
