// Shared by the correlator, dispersion-curve and map tests: a workspace at the
// window's defaults and a field-by-field comparison of two model states.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "model/HandyMode.h"
#include "model/StartingData.h"
#include "numeric/Faults.h"
#include "plotting/skala_position_0.h"

namespace bls::testing {

// "Take starting data" with the sliders centred, as right after start-up.
inline void TakeDefaults(Workspace& ws) {
  TakeStartingData(ws);
  ApplySliders(ws, [&ws](ControlId slider, int position) { ws.form.setPosition(slider, position); });
}

// Every field of the model, exactly (no tolerance): the map must put back the
// very bits it found.
inline void ExpectSameModel(const Model& a, const Model& b) {
#define BLS_SAME(field) EXPECT_TRUE(a.field == b.field) << #field
  BLS_SAME(theta);
  BLS_SAME(freqR);
  BLS_SAME(uncR);
  BLS_SAME(freqS1);
  BLS_SAME(uncS1);
  BLS_SAME(lambdaNm);
  BLS_SAME(thicknessNm);
  BLS_SAME(c11SubStart);
  BLS_SAME(c12SubStart);
  BLS_SAME(c44SubStart);
  BLS_SAME(c11LayStart);
  BLS_SAME(c12LayStart);
  BLS_SAME(c44LayStart);
  BLS_SAME(handyRange);
  BLS_SAME(c11SubMod);
  BLS_SAME(c12SubMod);
  BLS_SAME(c44SubMod);
  BLS_SAME(c11LayMod);
  BLS_SAME(c12LayMod);
  BLS_SAME(c44LayMod);
  BLS_SAME(lambdaM);
  BLS_SAME(rhoSub);
  BLS_SAME(rhoLay);
  BLS_SAME(thicknessM);
  BLS_SAME(phaseVelocity);
  BLS_SAME(waveNumber);
  BLS_SAME(stressScale);
  BLS_SAME(detG);
  BLS_SAME(selectedAngle);
  BLS_SAME(scanVStep);
  BLS_SAME(scanVMin);
  BLS_SAME(scanVMax);
  BLS_SAME(detPlotVMin);
  BLS_SAME(detPlotVMax);
  BLS_SAME(detPlotVRange);
  BLS_SAME(detPlotYMin);
  BLS_SAME(detPlotYMax);
  BLS_SAME(detPlotYRange);
  BLS_SAME(dispXMin);
  BLS_SAME(dispXMax);
  BLS_SAME(dispXRange);
  BLS_SAME(dispVMin);
  BLS_SAME(dispVMax);
  BLS_SAME(dispVRange);
  BLS_SAME(vTSubstrate);
  BLS_SAME(vLSubstrate);
  BLS_SAME(vTLayer);
  BLS_SAME(vLLayer);
  BLS_SAME(lastMinimumVelocity);
  BLS_SAME(detAbsR);
  BLS_SAME(detAbsS1);
  BLS_SAME(coarseScaleFactor);
  BLS_SAME(gCorrelator);
#undef BLS_SAME
}

// Runs `operation` and returns the text of the fault or refusal it raised;
// empty when it returned normally.
inline std::string FaultText(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const FloatingPointFault& fault) {
    return fault.what();
  } catch (const OperationRefused& refusal) {
    return std::string("refused: ") + refusal.what();
  }
  return {};
}

struct Pixel {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

inline Pixel MapToPixel(const PlotScale& scale, TFloat x, TFloat y) {
  Pixel p;
  toPixel(scale, x, y, p.x, p.y);
  return p;
}

}  // namespace bls::testing
