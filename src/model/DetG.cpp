#include "model/DetG.h"

#include <cmath>

#include "numeric/AlgeLin.h"

namespace bls {

namespace {

// Vertical wave-number ratio of one partial wave and its phase factors at the
// free surface z = d. Above the wave's bulk velocity (x > 1) the wave
// propagates vertically: gamma = beta real, E = exp(+-i beta q d). At or below
// it the wave is evanescent: gamma = -i alpha, E = exp(-+alpha q d), both real.
struct PartialWave {
  TZespol gamma;
  TZespol phaseMinus;  // exp(-i gamma q d)
  TZespol phasePlus;   // exp(+i gamma q d)
};

PartialWave MakePartialWave(TFloat x, TFloat qd) {
  PartialWave w;
  if (1 - x < 0) {
    const TFloat beta = std::sqrt(x - 1);
    w.gamma = {beta, 0};
    const TFloat phase = beta * qd;
    w.phaseMinus = {std::cos(-phase), std::sin(-phase)};
    w.phasePlus = {std::cos(phase), std::sin(phase)};
  } else {
    const TFloat alpha = std::sqrt(1 - x);
    w.gamma = {0, -alpha};
    const TFloat decay = alpha * qd;
    w.phaseMinus = {std::exp(-decay), 0};
    w.phasePlus = {std::exp(decay), 0};
  }
  return w;
}

// Substrate waves appear only at z = 0 and need no phase factor.
TZespol SubstrateGamma(TFloat x) {
  if (1 - x < 0) return {std::sqrt(x - 1), 0};
  return {0, -std::sqrt(1 - x)};
}

// rho v^2 / (c * 1e9): the squared ratio of v to a bulk velocity.
TFloat VelocityRatio(TFloat v, TFloat rho, TFloat modulusGPa) {
  return ((v * v) * rho) / (modulusGPa * kStressScale);
}

TZespol Scale(TFloat s, TZespol z) { return {s * z.re, s * z.im}; }
TZespol Real(TFloat r) { return {r, 0}; }
const TZespol kOne{1, 0};

}  // namespace

DetGInputs ReadDetGInputs(const Form& form) {
  DetGInputs in;
  in.rhoSub = form.number(ControlId::Edit1);
  in.rhoLay = form.number(ControlId::Edit5);
  in.thicknessM = form.number(ControlId::Edit6) * 1e-9L;
  return in;
}

TFloat Modulus(TZespol z) { return std::sqrt(z.re * z.re + z.im * z.im); }

void BuildBoundaryMatrix(Model& model, TMacierzeZespol& m, const DetGInputs& in) {
  model.rhoSub = in.rhoSub;
  model.rhoLay = in.rhoLay;
  model.thicknessM = in.thicknessM;
  model.stressScale = kStressScale;

  const TFloat v = model.phaseVelocity;
  const TFloat q = model.waveNumber;
  const TFloat d = model.thicknessM;
  const TFloat K = model.stressScale;
  const TFloat c11S = model.c11SubMod, c12S = model.c12SubMod, c44S = model.c44SubMod;
  const TFloat c11L = model.c11LayMod, c12L = model.c12LayMod, c44L = model.c44LayMod;

  const TFloat xTL = VelocityRatio(v, model.rhoLay, c44L);
  const TFloat xLL = VelocityRatio(v, model.rhoLay, c11L);
  const TFloat xTS = VelocityRatio(v, model.rhoSub, c44S);
  const TFloat xLS = VelocityRatio(v, model.rhoSub, c11S);

  const TFloat qd = q * d;
  const PartialWave tl = MakePartialWave(xTL, qd);
  const PartialWave ll = MakePartialWave(xLL, qd);
  const TZespol gTS = SubstrateGamma(xTS);
  const TZespol gLS = SubstrateGamma(xLS);
  const TZespol gTL = tl.gamma;
  const TZespol gLL = ll.gamma;

  const TZespol zero{0, 0};
  m[5][1] = zero;
  m[5][2] = zero;
  m[6][1] = zero;
  m[6][2] = zero;

  const TZespol gTL2 = gTL * gTL;
  const TZespol gLL2 = gLL * gLL;
  const TZespol oneMinusGTL2 = kOne - gTL2;
  const TZespol gTL2MinusOne = gTL2 - kOne;
  // c11 gamma^2 + c12 of the layer's longitudinal wave: normal stress.
  const TZespol normalLL = Scale(c11L, gLL2) + Real(c12L);

  // Column 3: layer transverse, phase E_TL-.
  m[1][3] = zero - gTL;
  m[2][3] = Real(-1);
  m[3][3] = Scale(K * c44L * q, gTL2MinusOne);
  m[4][3] = Scale(c11L - c12L, Scale(K * q, gTL));
  m[5][3] = Scale(q, oneMinusGTL2) * tl.phaseMinus;
  m[6][3] = Scale(c12L - c11L, Scale(K * q, gTL)) * tl.phaseMinus;

  // Column 4: layer longitudinal, phase E_LL-.
  m[1][4] = Real(-1);
  m[2][4] = gLL;
  m[3][4] = Scale(2 * K * c44L * q, gLL);
  m[4][4] = Scale(-K * q, normalLL);
  m[5][4] = Scale(-2 * q, gLL) * ll.phaseMinus;
  m[6][4] = Scale(K * q, normalLL) * ll.phaseMinus;

  // Column 5: layer transverse, phase E_TL+.
  m[1][5] = gTL;
  m[2][5] = Real(-1);
  m[3][5] = Scale(K * c44L * q, gTL2MinusOne);
  m[4][5] = Scale(c12L - c11L, Scale(K * q, gTL));
  m[5][5] = Scale(q, oneMinusGTL2) * tl.phasePlus;
  m[6][5] = Scale(c11L - c12L, Scale(K * q, gTL)) * tl.phasePlus;

  // Column 6: layer longitudinal, phase E_LL+.
  m[1][6] = Real(-1);
  m[2][6] = zero - gLL;
  m[3][6] = Scale(-2 * K * c44L * q, gLL);
  m[4][6] = Scale(-K * q, normalLL);
  m[5][6] = Scale(2 * q, gLL) * ll.phasePlus;
  m[6][6] = Scale(K * q, normalLL) * ll.phasePlus;

  // Column 1: substrate transverse.
  m[1][1] = zero - gTS;
  m[2][1] = kOne;
  m[3][1] = Scale(K * c44S * q, kOne - gTS * gTS);
  m[4][1] = Scale(c11S - c12S, Scale(K * q, gTS));

  // Column 2: substrate longitudinal.
  m[1][2] = kOne;
  m[2][2] = gLS;
  m[3][2] = Scale(2 * K * c44S * q, gLS);
  m[4][2] = Scale(K * q, Scale(c11S, gLS * gLS) + Real(c12S));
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
