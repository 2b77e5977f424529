#include "fitting/Correlator.h"

#include <cmath>

#include "model/Conventions.h"
#include "numeric/Faults.h"

namespace bls {

CorrelatorInputs ReadCorrelatorInputs(const Form& form) {
  CorrelatorInputs in;
  // The laser line is taken from its edit at every evaluation, so the
  // correlator works right after start-up, before any scan has set it.
  in.lambdaM = form.number(ControlId::Edit4) * kLaserLineNmToM;
  in.detG = ReadDetGInputs(form);
  in.coarseScale = form.number(ControlId::MaskEdit5);
  in.fine = form.number(ControlId::Edit231);
  return in;
}

void ComputeGCorrelator(Model& m, TMacierzeZespol& matrix, const CorrelatorInputs& in) {
  m.lambdaM = in.lambdaM;
  for (int i = 0; i < kAngleCount; ++i) {
    const TFloat theta = m.theta[i];
    // An angle of exactly 0 marks a table column that is not in use.
    if (theta == 0) {
      m.detAbsR[i] = 0;
      m.detAbsS1[i] = 0;
      continue;
    }
    const TFloat sinTheta = std::sin(theta);
    const TFloat q = CheckedDivide(kFourPi * sinTheta, m.lambdaM);
    // nm times GHz gives m/s: the phase velocity of the measured phonon.
    const TFloat vR = CheckedDivide(m.lambdaNm * m.freqR[i], 2 * sinTheta);
    m.detAbsR[i] = Modulus(EvaluateDetG(m, matrix, in.detG, vR, q));
    const TFloat vS1 = CheckedDivide(m.lambdaNm * m.freqS1[i], 2 * sinTheta);
    m.detAbsS1[i] = Modulus(EvaluateDetG(m, matrix, in.detG, vS1, q));
  }

  m.coarseScaleFactor = in.coarseScale;

  // All Rayleigh terms first, then all Sezawa_1 terms, one addition at a time.
  TFloat sum = 0;
  for (const TFloat d : m.detAbsR) sum = sum + d * d;
  for (const TFloat d : m.detAbsS1) sum = sum + d * d;

  m.gCorrelator = CheckedDivide(std::sqrt(sum), in.fine * m.coarseScaleFactor);
}

void ShowGCorrelator(Form& form, TFloat g) {
  form.setText(ControlId::MaskEdit41, FormatSignificant(static_cast<double>(g), DigitsCorrelator));
}

void evaluateGCorrelator(Workspace& ws) { evaluateGCorrelator(ws, ReadCorrelatorInputs(ws.form)); }

void evaluateGCorrelator(Workspace& ws, const CorrelatorInputs& inputs) {
  ResizeMatrix(ws.boundaryMatrix, 6, 6);
  ComputeGCorrelator(ws.model, ws.boundaryMatrix, inputs);
  ShowGCorrelator(ws.form, ws.model.gCorrelator);
}

}  // namespace bls
