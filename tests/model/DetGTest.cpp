#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/Conventions.h"
#include "model/DetG.h"
#include "support/Defaults.h"

namespace bls::test {
namespace {

// q for an angle of incidence in degrees at the default 532 nm line, as the
// scan forms it.
TFloat WaveVector(double degrees, TFloat lambdaNm = 532) {
  const TFloat theta = static_cast<TFloat>(degrees) * static_cast<TFloat>(kDegreesToRadians);
  return std::sin(theta) * static_cast<TFloat>(12.566368) / (lambdaNm * static_cast<TFloat>(1e-9));
}

class DetGTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeDefaults(ws); }
  TZespol At(TFloat v, TFloat q) { return EvaluateDetG(ws, v, q); }
  Workspace ws;
};

TEST_F(DetGTest, DefaultsAt3000MetresPerSecondIsRealAndNegative) {
  const TFloat q = WaveVector(60);
  EXPECT_NEAR(static_cast<double>(q), 2.04560e7, 1e3);
  const TZespol d = At(3000, q);
  EXPECT_NEAR(static_cast<double>(d.re / -3.672e62L), 1.0, 1e-3);
  EXPECT_LE(std::fabs(static_cast<double>(d.im)), 1e-12 * std::fabs(static_cast<double>(d.re)));
  // The evaluation leaves its inputs and result in the model.
  EXPECT_EQ(ws.model.phaseVelocity, 3000);
  EXPECT_EQ(ws.model.waveNumber, q);
  EXPECT_EQ(ws.model.detG, d);
  EXPECT_EQ(ws.model.rhoSub, 3970);
  EXPECT_EQ(ws.model.rhoLay, 10778);
  EXPECT_EQ(ws.model.thicknessM, 59 * 1e-9L);
}

TEST_F(DetGTest, ImaginaryPartChangesSignOnlyAtTheTwoModesAbove3200) {
  // Between the layer's transverse (3187 m/s) and longitudinal (6389 m/s) bulk
  // velocities det_g is nearly pure imaginary; its zeros are the modes.
  const TFloat q = WaveVector(60);
  std::vector<int> changes;
  TFloat previous = At(3200, q).im;
  for (int v = 3201; v <= 6000; ++v) {
    const TZespol d = At(v, q);
    EXPECT_LT(std::fabs(static_cast<double>(d.re)), 1e-3 * std::fabs(static_cast<double>(d.im)) + 1e50)
        << "v = " << v;
    if ((d.im < 0) != (previous < 0)) changes.push_back(v);
    previous = d.im;
  }
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[0], 4094, 3);
  EXPECT_NEAR(changes[1], 5919, 3);
}

TEST_F(DetGTest, LayerTransverseBulkVelocityIsADipNotAMode) {
  // At v = vT of the layer columns 3 and 5 become equal and det_g falls like
  // sqrt|v - vT|; exactly at vT the elimination meets a zero pivot.
  const TFloat q = WaveVector(60);
  const TFloat vT = std::sqrt(109.5e9L / 10778);
  const TFloat away = Modulus(At(3150, q));
  const TFloat near = Modulus(At(3187.41L, q));  // 3e-4 m/s below vT
  EXPECT_GT(away, 1e61L);
  EXPECT_LT(near, away * 1e-2L);
  EXPECT_LT(Modulus(At(vT - 1e-9L, q)), near * 1e-2L);
  EXPECT_EQ(Modulus(At(vT, q)), 0);
  EXPECT_GT(Modulus(At(3250, q)), 1e61L);
}

TEST_F(DetGTest, ReadsDensitiesAtEveryEvaluationButStartingConstantsOnlyThroughTheModel) {
  const TFloat q = WaveVector(60);
  const TZespol before = At(3500, q);
  EXPECT_EQ(At(3500, q), before);  // identical inputs, identical bits
  ws.form.setText(ControlId::Edit174, "700");
  EXPECT_EQ(At(3500, q), before);
  ws.form.setText(ControlId::Edit1, "4000");
  EXPECT_NE(At(3500, q), before);
}

TEST_F(DetGTest, ZeroDensityOrConstantGivesAValueWithoutCrashing) {
  const TFloat q = WaveVector(60);
  ws.form.setText(ControlId::Edit1, "");
  // rho = 0 puts v "below" every substrate bulk velocity: gamma = -i, finite.
  const TZespol zeroDensity = At(3500, q);
  EXPECT_TRUE(std::isfinite(zeroDensity.re) && std::isfinite(zeroDensity.im));

  ws.form.setText(ControlId::Edit1, "3970");
  ws.model.c12LayMod = ws.model.c11LayMod;  // c44 of the layer 0: x = inf
  ws.model.c44LayMod = 0;
  const TZespol zeroModulus = At(3500, q);
  const bool zero = zeroModulus.re == 0 && zeroModulus.im == 0;
  const bool nonFinite = !std::isfinite(zeroModulus.re) || !std::isfinite(zeroModulus.im);
  EXPECT_TRUE(zero || nonFinite);
}

TEST_F(DetGTest, EveryColumnChoosesItsOwnBranch) {
  // Between the layer's vT (3187) and vL (6389) the transverse layer waves
  // propagate (gamma real) while the longitudinal ones decay (gamma imaginary).
  ResizeMatrix(ws.boundaryMatrix, 6, 6);
  ws.model.phaseVelocity = 4000;
  ws.model.waveNumber = WaveVector(60);
  BuildBoundaryMatrix(ws.model, ws.boundaryMatrix, ReadDetGInputs(ws.form));
  const TMacierzeZespol& m = ws.boundaryMatrix;
  EXPECT_GT(m[1][5].re, 0);  // gamma_TL = beta > 0
  EXPECT_EQ(m[1][5].im, 0);
  EXPECT_EQ(m[2][4].re, 0);  // gamma_LL = -i alpha
  EXPECT_LT(m[2][4].im, 0);
  EXPECT_NE(m[5][3].im, 0);  // oscillating phase factor
  EXPECT_EQ(m[5][4].re, 0);  // -2 q gamma_LL E_LL-: imaginary
  EXPECT_NE(m[5][4].im, 0);
  EXPECT_EQ(m[5][1], (TZespol{0, 0}));
  EXPECT_EQ(m[6][2], (TZespol{0, 0}));
}

}  // namespace
}  // namespace bls::test
