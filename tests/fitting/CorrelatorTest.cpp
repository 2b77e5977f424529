#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "fitting/Correlator.h"
#include "model/ReferenceDetG.h"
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
  EXPECT_EQ(ws.model.coarseScaleFactor, ParseNumber("1.0E+61"));  // MaskEdit5 as read

  ws.form.setText(ControlId::Edit231, "20");
  evaluateGCorrelator(ws);
  // 20 * coarse is exactly twice 10 * coarse, so the quotient halves exactly.
  EXPECT_EQ(ws.model.gCorrelator, g10 / 2);
  EXPECT_NEAR(static_cast<double>(ParseNumber(ws.form.text(ControlId::MaskEdit41))),
              static_cast<double>(ParseNumber(shown10)) / 2, 1e-9 * static_cast<double>(g10));
}

// A zero of det_g at q = 12.566368 sin(theta) / lambda between two velocities
// (m/s) where the determinant's dominant part changes sign, bisected with the
// plain transcription of the boundary matrix and the determinant: none of the
// code under test takes part.
TFloat ZeroOfDetG(TFloat q, TFloat low, TFloat high) {
  reference::DetGCase c;
  c.q = q;
  c.rhoSub = 3970;
  c.rhoLay = 10778;
  c.thicknessM = 59e-9L;
  c.c11S = 496;
  c.c12S = 168;
  c.c44S = 164;
  c.c11L = 440;
  c.c12L = 221;
  c.c44L = 109.5L;
  const auto dominant = [&c](TFloat v) {
    c.v = v;
    reference::Matrix m = reference::BoundaryMatrix(c);
    const TZespol d = reference::Determinant(m, 1e-36);
    return std::fabs(d.re) > std::fabs(d.im) ? d.re : d.im;
  };
  const bool lowNegative = dominant(low) < 0;
  EXPECT_NE(lowNegative, dominant(high) < 0)
      << "no zero between " << static_cast<double>(low) << " and " << static_cast<double>(high);
  for (int i = 0; i < 100; ++i) {
    const TFloat middle = (low + high) / 2;
    ((dominant(middle) < 0) == lowNegative ? low : high) = middle;
  }
  return (low + high) / 2;
}

std::string FrequencyText(TFloat f) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Le", f);
  return text;
}

// Measured points placed on the R and S_1 zeros of det_g of the default
// materials make every term vanish; with the R or the S_1 frequencies 0.1 %
// off they do not. The zeros lie between the layer's vT and vL; the brackets
// come from a 1 m/s survey of the same reference.
TEST(GCorrelator, MeasuredPointsOnZerosOfDetGGiveNearlyZero) {
  struct Angle {
    const char* degrees;
    TFloat rLow, rHigh, s1Low, s1High;  // m/s
  };
  const Angle angles[] = {
      {"50", 4210, 4225, 6085, 6100},
      {"60", 4090, 4100, 5915, 5925},
      {"70", 4005, 4015, 5810, 5820},
      {"80", 3955, 3965, 5750, 5760},
  };
  const auto correlatorAt = [&angles](TFloat rFactor, TFloat s1Factor) {
    Workspace ws;
    for (int k = 0; k < kAngleCount; ++k) ws.form.setText(TableColumnOf(k).angle, "");
    for (int k = 0; k < 4; ++k) {
      const Angle& a = angles[k];
      // Degrees times 3.1415 / 180 (a double), as the window converts them;
      // q with 4 pi taken as 12.566368.
      const TFloat theta = ParseNumber(a.degrees) * static_cast<TFloat>(0.0174527777777777778);
      const TFloat q = static_cast<TFloat>(12.566368) * std::sin(theta) / (532 * static_cast<TFloat>(1e-9));
      // f = 2 v sin(theta) / lambda, GHz from m/s and nm.
      const auto frequency = [&](TFloat v) { return 2 * v * std::sin(theta) / 532; };
      const TableColumn& column = TableColumnOf(k);
      ws.form.setText(column.angle, a.degrees);
      ws.form.setText(column.freqR, FrequencyText(rFactor * frequency(ZeroOfDetG(q, a.rLow, a.rHigh))));
      ws.form.setText(column.freqS1, FrequencyText(s1Factor * frequency(ZeroOfDetG(q, a.s1Low, a.s1High))));
    }
    TakeDefaults(ws);
    evaluateGCorrelator(ws);
    return ws.model.gCorrelator;
  };
  const TFloat onZeros = correlatorAt(1, 1);
  const TFloat off = static_cast<TFloat>(1.001);
  for (const auto& [name, g] :
       {std::pair{"R off", correlatorAt(off, 1)}, {"S_1 off", correlatorAt(1, off)}}) {
    ASSERT_GT(g, 0) << name;
    EXPECT_LT(onZeros / g, 1e-9L) << name << ": g on the zeros " << static_cast<double>(onZeros)
                                  << ", off them " << static_cast<double>(g);
  }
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
