#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "fitting/DispersionCurves.h"
#include "plotting/skala_position_0.h"
#include "support/Defaults.h"
#include "support/Faults.h"
#include "support/Pixels.h"

namespace bls::test {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const Canvas& canvas, Rgb colour) {
  PixelSet found;
  for (int y = 0; y < Canvas::kHeight; ++y)
    for (int x = 0; x < Canvas::kWidth; ++x)
      if (canvas.pixel(x, y) == colour) found.insert({x, y});
  return found;
}

// A window of 4000 ... 4200 m/s and a theta step of 59 degrees: the sweep
// visits 1 degree (q*d far left of the plot) and 60 degrees, where det_g has a
// zero near 4094 m/s. The three-point test (samples 25 m/s apart, steps of 20
// from 4000) finds it at vb = 4085 and again at vb = 4105.
void NarrowSixtyDegreeRun(Workspace& ws) {
  TakeDefaults(ws);
  ws.form.setText(ControlId::Edit180, "4000");
  ws.form.setText(ControlId::Edit181, "4200");
  ws.form.setText(ControlId::Edit188, "59");
  ws.canvas.clear(clWhite);
}

// 100 q*d of the second angle, 1 + 59 degrees with pi as 3.141592654.
TFloat SecondAngleX() {
  const TFloat theta = static_cast<TFloat>(0.017453292522222223) +
                       59 * static_cast<TFloat>(1.0 / 180.0) * static_cast<TFloat>(3.141592654);
  return static_cast<TFloat>(12.566368) * 59 * std::sin(theta) * 100 / 532;
}

// The 2 x 2 dots at the second angle's column for each velocity.
PixelSet DotsAt(TFloat vLow, TFloat vHigh, const std::vector<TFloat>& velocities) {
  const PlotScale scale = MakePlotScale(42, 401, 253, 262, 70, vLow, 75, vHigh - vLow);
  PixelSet dots;
  for (const TFloat v : velocities) {
    const Pixel p = MapToPixel(scale, SecondAngleX(), v);
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 0; dy < 2; ++dy) dots.insert({p.x + dx, p.y + dy});
  }
  return dots;
}

TEST(DispersionCurves, MarksTheMinimaOfDetGAtTheirQd) {
  Workspace ws;
  NarrowSixtyDegreeRun(ws);
  drawDispersionCurves(ws);

  const TFloat found = ws.model.lastMinimumVelocity;
  EXPECT_NEAR(static_cast<double>(found), 4094, 25);
  EXPECT_EQ(std::fmod(found - 4025, 20), 0) << "a minimum sits at a middle sample va + zero_sens";
  EXPECT_EQ(PixelsOf(ws.canvas, clRed), DotsAt(4000, 4200, {4085, 4105}));
  EXPECT_EQ(ws.canvas.brushColor(), clRed);
  EXPECT_EQ(ws.canvas.penColor(), clRed);

  EXPECT_EQ(ws.model.scanVStep, 20);
  EXPECT_EQ(ws.model.scanVMin, 4000);
  EXPECT_EQ(ws.model.scanVMax, 4200);
  EXPECT_EQ(ws.model.lambdaM, 532 * static_cast<TFloat>(1e-9));
}

// A window of 4050 ... 4150 m/s and a theta step of 59/6 degrees: 1, 10.8,
// ..., 79.7 degrees. Only 60 degrees has a zero of det_g inside (near
// 4094.5, found with the plain reference transcription; the three-point test
// then answers vb = 4095, the only middle sample between falling and rising
// |det_g|). The zeros of 69.8 and 79.7 degrees lie below the window (4012,
// 3963), those of the smaller angles above it, so those two angles find no
// minimum and draw the one carried from 60 degrees at their own q*d.
TEST(DispersionCurves, AnAngleWithoutAMinimumDrawsTheOneCarriedFromBefore) {
  Workspace ws;
  TakeDefaults(ws);
  ws.form.setText(ControlId::Edit180, "4050");
  ws.form.setText(ControlId::Edit181, "4150");
  ws.form.setText(ControlId::Edit188, "9.8333333333333333333");
  ws.canvas.clear(clWhite);
  drawDispersionCurves(ws);

  // The angles as the run sums them, theta_step = degrees * (1/180) * pi.
  const TFloat step = ParseNumber("9.8333333333333333333") * static_cast<TFloat>(1.0 / 180.0) *
                      static_cast<TFloat>(3.141592654);
  TFloat theta = static_cast<TFloat>(0.017453292522222223);
  for (int k = 0; k < 6; ++k) theta = theta + step;  // 60 degrees
  const PlotScale scale = MakePlotScale(42, 401, 253, 262, 70, 4050, 75, 100);
  PixelSet dots;
  for (int k = 0; k < 3; ++k, theta = theta + step) {
    const TFloat x = static_cast<TFloat>(12.566368) * 59 * std::sin(theta) * 100 / 532;
    const Pixel p = MapToPixel(scale, x, 4095);
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 0; dy < 2; ++dy) dots.insert({p.x + dx, p.y + dy});
  }
  EXPECT_EQ(PixelsOf(ws.canvas, clRed), dots);
  EXPECT_EQ(ws.model.lastMinimumVelocity, 4095);
}

TEST(DispersionCurves, AMinimumOnTheVelocityBoundIsNotDrawn) {
  Workspace ws;
  NarrowSixtyDegreeRun(ws);
  ws.form.setText(ControlId::Edit181, "4105");
  drawDispersionCurves(ws);
  EXPECT_EQ(ws.model.lastMinimumVelocity, 4105);
  EXPECT_EQ(PixelsOf(ws.canvas, clRed), DotsAt(4000, 4105, {4085}));
}

TEST(DispersionCurves, UncoupledPlotFollowsItsOwnVelocityRange) {
  Workspace coupled;
  NarrowSixtyDegreeRun(coupled);
  drawDispersionCurves(coupled);

  Workspace own;
  NarrowSixtyDegreeRun(own);
  own.form.setChecked(ControlId::CheckBox22, false);
  own.form.setText(ControlId::Edit173, "4000");
  own.form.setText(ControlId::Edit177, "4200");
  own.form.setText(ControlId::Edit180, "0");
  own.form.setText(ControlId::Edit181, "0");
  drawDispersionCurves(own);
  EXPECT_EQ(own.model.scanVMin, 4000);
  EXPECT_EQ(own.model.scanVMax, 4200);
  EXPECT_TRUE(own.canvas.pixels() == coupled.canvas.pixels());
}

// "bulk_separ." times v_step is the half-width of the band around each bulk
// velocity in which no dot is drawn; the test is strict.
TEST(DispersionCurves, BulkSeparationHidesMinimaNearABulkVelocity) {
  struct Case {
    TFloat Model::*bulk;
    TFloat velocity;
    const char* separation;
    std::vector<TFloat> shown;
  };
  const Case cases[] = {
      {&Model::vTLayer, 4105, "0", {4085}},       {&Model::vTLayer, 4105.5L, "0", {4085, 4105}},
      {&Model::vTLayer, 4145, "2", {4085}},  // exactly 40 away: hidden
      {&Model::vTLayer, 4146, "2", {4085, 4105}}, {&Model::vTSubstrate, 4065, "2", {}},
      {&Model::vLLayer, 4125, "2", {}},           {&Model::vLSubstrate, 4045, "2", {4105}},
  };
  for (const Case& c : cases) {
    Workspace ws;
    NarrowSixtyDegreeRun(ws);
    ws.model.*c.bulk = c.velocity;
    ws.form.setText(ControlId::Edit183, c.separation);
    drawDispersionCurves(ws);
    EXPECT_EQ(PixelsOf(ws.canvas, clRed), DotsAt(4000, 4200, c.shown))
        << "bulk " << static_cast<double>(c.velocity) << " separation " << c.separation;
  }
}

// The defaults: about 20 000 det_g evaluations over 1 ... 89 degrees.
TEST(DispersionCurves, DefaultRunStaysInsideThePlotAndRepeatsExactly) {
  Workspace ws;
  TakeDefaults(ws);
  ws.canvas.clear(clWhite);
  drawDispersionCurves(ws);
  const PixelSet dots = PixelsOf(ws.canvas, clRed);
  ASSERT_GT(dots.size(), 100u);
  for (const auto& [x, y] : dots) {
    // Strictly inside 70 < x < 145 and 3000 < v < 6000, plus the dot's size.
    EXPECT_TRUE(x >= 42 && x <= 295 && y >= 401 && y <= 663) << x << ", " << y;
  }
  const std::vector<Rgb> first = ws.canvas.pixels();
  const TFloat lastMinimum = ws.model.lastMinimumVelocity;
  drawDispersionCurves(ws);
  EXPECT_TRUE(ws.canvas.pixels() == first);
  EXPECT_EQ(ws.model.lastMinimumVelocity, lastMinimum);
}

TEST(DispersionCurves, StepsThatWouldNeverEndAreRefusedBeforeDrawing) {
  struct Case {
    ControlId edit;
    const char* text;
  };
  const Case cases[] = {
      {ControlId::Edit179, "0"},
      {ControlId::Edit179, "-20"},
      {ControlId::Edit188, "0"},
      {ControlId::Edit188, "-2"},
      // 8.8e19 angles, and a v_max far beyond where 20 m/s changes the
      // velocity: more steps than a 64-bit count holds.
      {ControlId::Edit188, "1e-18"},
      {ControlId::Edit181, "1e4000"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    TakeDefaults(ws);
    ws.form.setText(c.edit, c.text);
    const std::vector<Rgb> before = ws.canvas.pixels();
    EXPECT_EQ(FaultText([&] { drawDispersionCurves(ws); }).rfind("refused: ", 0), 0u)
        << ControlName(c.edit) << " = " << c.text;
    EXPECT_TRUE(ws.canvas.pixels() == before);
  }
}

TEST(DispersionCurves, ZeroSensitivityFaultsAndAHugeOneIsRefused) {
  Workspace ws;
  TakeDefaults(ws);
  ws.form.setText(ControlId::Edit182, "0");
  // vb - va = 0 and db - da = 0: 0/0.
  EXPECT_EQ(FaultText([&] { drawDispersionCurves(ws); }), "Invalid floating point operation");

  // 3000 + 1e30 + 1e30 - 2e30 loses the 3000: without a guard v would cycle.
  ws.form.setText(ControlId::Edit182, "1e30");
  EXPECT_EQ(FaultText([&] { drawDispersionCurves(ws); }).rfind("refused: ", 0), 0u);
}

TEST(DispersionCurves, ZeroLaserLineFaults) {
  Workspace ws;
  TakeDefaults(ws);
  ws.form.setText(ControlId::Edit4, "0");
  EXPECT_EQ(FaultText([&] { drawDispersionCurves(ws); }), "Floating point division by zero");
}

}  // namespace
}  // namespace bls::test
