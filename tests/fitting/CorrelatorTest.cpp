#include <gtest/gtest.h>

#include <cmath>

#include "fitting/Correlator.h"
#include "model/DetG.h"
#include "model/StartingData.h"
#include "support/Defaults.h"
#include "support/Faults.h"

namespace bls::test {
namespace {

TEST(GCorrelator, DoublingTheFineFactorHalvesIt) {
  Workspace ws;
  TakeDefaults(ws);
  evaluateGCorrelator(ws);
  const TFloat g10 = ws.model.gCorrelator;
  const std::string shown10 = ws.form.text(ControlId::MaskEdit41);
  EXPECT_EQ(shown10, FormatSignificant(static_cast<double>(g10), 10));
  ASSERT_TRUE(std::isfinite(g10) && g10 > 0);

  ws.form.setText(ControlId::Edit231, "20");
  evaluateGCorrelator(ws);
  // 20 * coarse is exactly twice 10 * coarse, so the quotient halves exactly.
  EXPECT_EQ(ws.model.gCorrelator, g10 / 2);
  EXPECT_NEAR(static_cast<double>(ParseNumber(ws.form.text(ControlId::MaskEdit41))),
              static_cast<double>(ParseNumber(shown10)) / 2, 1e-9 * static_cast<double>(g10));
}

// The sum runs over the Rayleigh and Sezawa_1 points of the angles in use, at
// v = lambda f / (2 sin theta) and q = 12.566368 sin theta / lambda.
TEST(GCorrelator, IsTheRootOfTheSummedSquaresAtTheMeasuredPoints) {
  Workspace ws;
  TakeDefaults(ws);
  evaluateGCorrelator(ws);

  Workspace reference;
  TakeDefaults(reference);
  TFloat sum = 0;
  for (int i = 0; i < 9; ++i) {
    const TFloat theta = reference.model.theta[i];
    const TFloat q = static_cast<TFloat>(12.566368) * std::sin(theta) / (532 * static_cast<TFloat>(1e-9));
    const TFloat vR = 532 * reference.model.freqR[i] / (2 * std::sin(theta));
    const TFloat vS1 = 532 * reference.model.freqS1[i] / (2 * std::sin(theta));
    const TFloat r = Modulus(EvaluateDetG(reference, vR, q));
    const TFloat s = Modulus(EvaluateDetG(reference, vS1, q));
    EXPECT_EQ(ws.model.detAbsR[i], r) << "angle " << i + 1;
    EXPECT_EQ(ws.model.detAbsS1[i], s) << "angle " << i + 1;
    sum += r * r + s * s;
  }
  for (int i = 9; i < kAngleCount; ++i) EXPECT_EQ(ws.model.detAbsR[i], 0);
  // Only the order of the additions differs from the correlator's.
  const TFloat expected = std::sqrt(sum) / (10 * 1e61L);
  EXPECT_NEAR(static_cast<double>(ws.model.gCorrelator / expected), 1.0, 1e-15);
  EXPECT_EQ(ws.model.coarseScaleFactor, ParseNumber("1.0E+61"));
}

TEST(GCorrelator, AllAnglesZeroShowsZero) {
  Workspace ws;
  for (int k = 0; k < kAngleCount; ++k) ws.form.setText(TableColumnOf(k).angle, "");
  TakeDefaults(ws);
  evaluateGCorrelator(ws);
  EXPECT_EQ(ws.model.gCorrelator, 0);
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit41), "0");
}

TEST(GCorrelator, AnAngleTakenOutOfUseContributesNothing) {
  Workspace ws;
  TakeDefaults(ws);
  evaluateGCorrelator(ws);
  const Model before = ws.model;

  ws.form.setText(TableColumnOf(2).angle, "");
  TakeStartingData(ws);
  evaluateGCorrelator(ws);
  EXPECT_EQ(ws.model.detAbsR[2], 0);
  EXPECT_EQ(ws.model.detAbsS1[2], 0);
  const TFloat scale = 10 * ws.model.coarseScaleFactor;
  const TFloat removed = before.detAbsR[2] * before.detAbsR[2] + before.detAbsS1[2] * before.detAbsS1[2];
  const TFloat expected = std::sqrt(std::pow(before.gCorrelator * scale, 2) - removed) / scale;
  EXPECT_NEAR(static_cast<double>(ws.model.gCorrelator / expected), 1.0, 1e-12);
}

// The laser line comes from its edit at every evaluation: the correlator
// works right after start-up, before any scan has stored it.
TEST(GCorrelator, TakesTheLaserLineFromItsEditWithoutAScan) {
  Workspace ws;
  TakeDefaults(ws);
  ASSERT_EQ(ws.model.lambdaM, 0);
  EXPECT_EQ(FaultText([&] { evaluateGCorrelator(ws); }), "");
  EXPECT_EQ(ws.model.lambdaM, 532 * static_cast<TFloat>(1e-9));
  EXPECT_NE(ws.form.text(ControlId::MaskEdit41), "");
}

TEST(GCorrelator, ZeroLaserLineOrFactorFaultsBeforeTheDisplay) {
  struct Case {
    ControlId edit;
    const char* text;
  };
  const Case cases[] = {
      {ControlId::Edit4, "0"},       // q = .../0 at the first angle in use
      {ControlId::Edit231, "0"},     // fine factor
      {ControlId::Edit231, ""},      // empty reads as 0
      {ControlId::MaskEdit5, "0"},   // coarse factor
      {ControlId::MaskEdit5, "abc"}  // not a number reads as 0
  };
  for (const Case& c : cases) {
    Workspace ws;
    TakeDefaults(ws);
    ws.form.setText(ControlId::MaskEdit41, "shown before");
    ws.form.setText(c.edit, c.text);
    EXPECT_EQ(FaultText([&] { evaluateGCorrelator(ws); }), "Floating point division by zero")
        << ControlName(c.edit) << " = \"" << c.text << "\"";
    EXPECT_EQ(ws.form.text(ControlId::MaskEdit41), "shown before");
    EXPECT_EQ(ws.model.gCorrelator, 0);
  }
}

// The table reaches the correlator only through "Take starting data"; the
// densities and factors are read at every evaluation.
TEST(GCorrelator, ReadsTheTableFromTheModelAndTheDensitiesFromTheirEdits) {
  Workspace ws;
  TakeDefaults(ws);
  evaluateGCorrelator(ws);
  const TFloat g = ws.model.gCorrelator;

  ws.form.setText(ControlId::Edit2, "20");  // R of A1, not taken
  evaluateGCorrelator(ws);
  EXPECT_EQ(ws.model.gCorrelator, g);

  ws.form.setText(ControlId::Edit1, "4000");  // substrate density
  evaluateGCorrelator(ws);
  EXPECT_NE(ws.model.gCorrelator, g);
}

}  // namespace
}  // namespace bls::test
