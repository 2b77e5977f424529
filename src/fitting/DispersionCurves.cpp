#include "fitting/DispersionCurves.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "fitting/FittingConstants.h"
#include "fitting/StepLimits.h"
#include "model/DetG.h"
#include "numeric/Faults.h"
#include "plotting/skala_position_0.h"

namespace bls {

namespace {

// 1 and 89 degrees with pi taken as 3.141592654 (doubles, as typed).
constexpr TFloat kThetaFirst = static_cast<TFloat>(0.017453292522222223);
constexpr TFloat kThetaBound = static_cast<TFloat>(1.5533430344777779);
constexpr TFloat kOneOver180 = static_cast<TFloat>(1.0 / 180.0);
constexpr TFloat kPiOfAngleStep = static_cast<TFloat>(3.141592654);
// The dispersion plot's world x is q*d in hundredths.
constexpr TFloat kHundred = 100;

// The scale rectangle of the curves: Bevel1 less 2 pixels in width and 3 in
// height, as for the bulk lines.
constexpr std::int32_t kLeft = 42, kTop = 401, kWidth = 253, kHeight = 262;

struct VelocityWindow {
  TFloat low;
  TFloat high;
};

// "Couple figs." makes the plot follow the velocity range of the det_g scan.
VelocityWindow ReadVelocityWindow(const Form& form) {
  if (form.checked(ControlId::CheckBox22)) {
    return {form.number(ControlId::Edit180), form.number(ControlId::Edit181)};
  }
  return {form.number(ControlId::Edit173), form.number(ControlId::Edit177)};
}

// Before anything is drawn: a step that cannot end its loop, or a run that
// would take far longer than anyone waits for, is refused.
void RefuseEndlessRun(TFloat vLow, TFloat vHigh, TFloat vStep, TFloat thetaStep) {
  if (!(thetaStep > 0)) {
    throw OperationRefused("Dispersion curves: theta_step must be greater than 0.");
  }
  const TFloat angles = PlannedSteps(kThetaFirst, kThetaBound, thetaStep);
  if (vLow < vHigh && !(vStep > 0)) {
    throw OperationRefused("Dispersion curves: v_step must be greater than 0.");
  }
  const TFloat velocities = PlannedSteps(vLow, vHigh, vStep);
  // Three det_g evaluations per velocity step.
  const TFloat evaluations = 3 * angles * velocities;
  if (!(angles <= kMaxDetGEvaluations) || !(evaluations <= kMaxDetGEvaluations)) {
    throw OperationRefused(
        "Dispersion curves: these steps would need more than " +
        FormatSignificant(static_cast<double>(kMaxDetGEvaluations), DigitsPrecise) +
        " det_g evaluations; choose a larger v_step or theta_step or a narrower velocity range.");
  }
}

}  // namespace

void drawDispersionCurves(Workspace& ws) {
  Form& form = ws.form;
  Model& m = ws.model;

  const TFloat vStep = form.number(ControlId::Edit179);
  const VelocityWindow window = ReadVelocityWindow(form);
  const TFloat vLow = window.low;
  const TFloat vHigh = window.high;
  m.scanVStep = vStep;
  m.scanVMin = vLow;
  m.scanVMax = vHigh;
  ResizeMatrix(ws.boundaryMatrix, 6, 6);

  m.dispXMin = kHundred * form.number(ControlId::Edit167);
  m.dispXMax = kHundred * form.number(ControlId::Edit170);
  m.dispXRange = m.dispXMax - m.dispXMin;
  const VelocityWindow plotWindow = ReadVelocityWindow(form);
  m.dispVMin = plotWindow.low;
  m.dispVMax = plotWindow.high;
  m.dispVRange = m.dispVMax - m.dispVMin;
  const PlotScale scale =
      MakePlotScale(kLeft, kTop, kWidth, kHeight, m.dispXMin, m.dispVMin, m.dispXRange, m.dispVRange);

  const TFloat zeroSens = form.number(ControlId::Edit182);
  const TFloat bulkSeparation = form.number(ControlId::Edit183) * form.number(ControlId::Edit179);
  const TFloat thetaStep = form.number(ControlId::Edit188) * kOneOver180 * kPiOfAngleStep;

  m.lambdaM = form.number(ControlId::Edit4) * kNanometre;
  RefuseEndlessRun(vLow, vHigh, vStep, thetaStep);

  ws.canvas.setPenColor(clRed);
  ws.canvas.setBrushColor(clRed);

  const DetGInputs inputs = ReadDetGInputs(form);
  const auto modulusAt = [&](TFloat v, TFloat q) {
    return Modulus(EvaluateDetG(m, ws.boundaryMatrix, inputs, v, q));
  };

  for (TFloat theta = kThetaFirst; theta < kThetaBound; theta = theta + thetaStep) {
    const TFloat q = CheckedDivide(kFourPi * std::sin(theta), m.lambdaM);
    TFloat v = vLow;
    while (v < vHigh) {
      const TFloat va = v;
      const TFloat da = modulusAt(va, q);
      v = v + zeroSens;
      const TFloat vb = v;
      const TFloat db = modulusAt(vb, q);
      v = v + zeroSens;
      const TFloat vc = v;
      const TFloat dc = modulusAt(vc, q);
      v = v - 2 * zeroSens;

      const TFloat s1 = CheckedDivide(db - da, vb - va);
      const TFloat s2 = CheckedDivide(dc - db, vc - vb);
      // Falling slope before vb and rising after it: |det_g| has a minimum at vb.
      if (s1 * s2 < 0 && s2 - s1 > 0) m.lastMinimumVelocity = vb;

      v = v + vStep;
      // A zero_sens so large that the round trip va -> va + 2 zs -> va loses
      // va would bring v back to where it was, for ever.
      if (v <= va) {
        throw OperationRefused(
            "Dispersion curves: the velocity does not advance; zero_sens. is too large for v_step.");
      }

      const TFloat x = CheckedDivide(kFourPi * m.thicknessNm * std::sin(theta) * kHundred, m.lambdaNm);
      std::int32_t px = 0;
      std::int32_t py = 0;
      toPixel(scale, x, m.lastMinimumVelocity, px, py);

      const TFloat vMin = m.lastMinimumVelocity;
      // Minima on a bulk velocity are the dips of a vanishing gamma, not modes.
      if (vLow < vMin && vMin < vHigh && kHundred * form.number(ControlId::Edit167) < x &&
          std::fabs(vMin - m.vTSubstrate) > bulkSeparation &&
          std::fabs(vMin - m.vLSubstrate) > bulkSeparation && std::fabs(vMin - m.vTLayer) > bulkSeparation &&
          std::fabs(vMin - m.vLLayer) > bulkSeparation && x < kHundred * form.number(ControlId::Edit170)) {
        ws.canvas.moveTo(px, py);
        ws.canvas.fillRect(px, py, px + 2, py + 2);
      }
    }
  }
}

}  // namespace bls
