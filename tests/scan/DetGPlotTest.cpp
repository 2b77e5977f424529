#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "events/Sequences.h"
#include "model/Conventions.h"
#include "model/DetG.h"
#include "plotting/skala_position_0.h"
#include "scan/DetGScan.h"
#include "support/Defaults.h"
#include "support/Pixels.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

// The det_g plot area, Bevel3.
constexpr int kLeft = 449, kTop = 401, kRight = 863, kBottom = 666;

// Rows 402 ... 664 of `column` in `color`, and nothing of it on rows 401 and
// 665 (the marks scale is two pixels lower than the bevel).
void ExpectFullHeightColumn(const Canvas& canvas, int column, Rgb color) {
  EXPECT_EQ(CountInRect(canvas, column, 402, column + 1, 665, color), 263) << "column " << column;
  EXPECT_NE(canvas.pixel(column, 401), color) << "column " << column;
  EXPECT_NE(canvas.pixel(column, 665), color) << "column " << column;
}

class DetGPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeDefaults(ws);
    // Without the plot frames that "Take starting data" draws.
    ws.canvas.clear(clSilver);
  }
  int redInPlot() const { return CountInRect(ws.canvas, kLeft, kTop, kRight, kBottom + 2, clRed); }
  ScratchDirectory directory;
  Workspace ws;
};

// Angle_5 (60 degrees): R at 532 * 11.9 / (2 sin 60) = 3655.2 m/s and S_1 at
// 4545.9 m/s, on columns 449 + 414 * (v - 3000) / 3000 truncated.
constexpr int kAngle5R = 539;
constexpr int kAngle5S1 = 662;
const TFloat kSixtyDegrees = 60 * static_cast<TFloat>(kDegreesToRadians);

TEST_F(DetGPlotTest, Angle5MarksAreRedColumnsAtTheMeasuredVelocities) {
  markMeasuredVelocities(ws);
  ExpectFullHeightColumn(ws.canvas, kAngle5R, clRed);
  ExpectFullHeightColumn(ws.canvas, kAngle5S1, clRed);
  EXPECT_EQ(redInPlot(), 2 * 263);
  EXPECT_EQ(ws.model.selectedAngle, kSixtyDegrees);
  EXPECT_EQ(ws.canvas.penColor(), clRed);
}

TEST_F(DetGPlotTest, MarksUseStoredDataButTheSelectedAngleComesFromTheEdit) {
  // Typed after "Take starting data": the gate and the marks keep the stored
  // 60 degrees and 11.9 GHz, the scan angle follows the edit.
  ws.form.setText(ControlId::Edit93, "30");
  ws.form.setText(ControlId::Edit94, "20");
  markMeasuredVelocities(ws);
  ExpectFullHeightColumn(ws.canvas, kAngle5R, clRed);
  ExpectFullHeightColumn(ws.canvas, kAngle5S1, clRed);
  EXPECT_EQ(ws.model.selectedAngle, 30 * static_cast<TFloat>(kDegreesToRadians));
}

TEST_F(DetGPlotTest, AngleSelectionAndIncludeBoxes) {
  // Angle_12 with data typed and taken, so that it has a stored angle.
  ws.form.setText(ControlId::Edit104, "60");
  ws.form.setText(ControlId::Edit105, "11.9");
  ws.form.setText(ControlId::Edit107, "14.8");
  TakeDefaults(ws);
  struct Case {
    const char* name;
    int item;
    ControlId include;
    bool checked;
    bool marks;
    bool selects;
  };
  const Case cases[] = {
      {"Angle_5 excluded", 4, ControlId::CheckBox5, false, false, true},
      {"Angle_10 without angle", 9, ControlId::CheckBox16, true, false, false},
      {"Angle_12 included", 11, ControlId::CheckBox18, true, true, true},
      {"Angle_12 excluded", 11, ControlId::CheckBox18, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.canvas.clear(clSilver);
    ws.model.selectedAngle = 0.5L;
    ws.form.setItemIndex(ControlId::RadioGroup3, c.item);
    ws.form.setChecked(c.include, c.checked);
    markMeasuredVelocities(ws);
    EXPECT_EQ(redInPlot(), c.marks ? 2 * 263 : 0);
    if (c.marks) {
      ExpectFullHeightColumn(ws.canvas, kAngle5R, clRed);
    }
    EXPECT_EQ(ws.model.selectedAngle, c.selects ? kSixtyDegrees : 0.5L);
  }
}

TEST_F(DetGPlotTest, AngleWithoutStoredAngleKeepsThePreviousSelectionThroughAScan) {
  scanDetG(ws);
  ws.canvas.clear(clSilver);
  ws.form.setItemIndex(ControlId::RadioGroup3, 9);
  scanDetG(ws);
  EXPECT_EQ(ws.model.selectedAngle, kSixtyDegrees);
  EXPECT_EQ(redInPlot(), 0);
}

TEST_F(DetGPlotTest, MarkOutsideTheScanRangeIsOnlyAPenMove) {
  ws.form.setText(ControlId::Edit181, "4000");
  markMeasuredVelocities(ws);
  // R at 3655.2 m/s on the 3000 ... 4000 axis; S_1 above it.
  ExpectFullHeightColumn(ws.canvas, 449 + 271, clRed);
  EXPECT_EQ(redInPlot(), 263);
}

TEST_F(DetGPlotTest, ZeroLineFollowsEverySampleInAbsAndRealModes) {
  struct Case {
    int mode;
    const char* min;
    const char* max;
    const char* vMax;
    int row;
  };
  const Case cases[] = {
      {1, "3.0E+54", "4.0E62", "6000", 666},
      // One sample only: the zero line comes with the first sample too.
      {1, "3.0E+54", "4.0E62", "3010", 666},
      {2, "-2.999e+45", "2e+45", "6000", 507},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " v_max " + c.vMax);
    ws.canvas.clear(clSilver);
    ws.form.setItemIndex(ControlId::RadioGroup4, c.mode);
    ws.form.setText(ControlId::Edit164, c.min);
    ws.form.setText(ControlId::Edit178, c.max);
    ws.form.setText(ControlId::Edit181, c.vMax);
    scanDetG(ws);
    EXPECT_EQ(CountInRect(ws.canvas, kLeft, c.row, 862, c.row + 1, clRed), 862 - kLeft);
    EXPECT_NE(ws.canvas.pixel(862, c.row), clRed);
    EXPECT_NE(ws.canvas.pixel(kLeft - 1, c.row), clRed);
    EXPECT_EQ(ws.canvas.penColor(), clBlack);
  }
  // No zero line in the "Lg(Abs)" mode.
  ws.canvas.clear(clSilver);
  ws.form.setItemIndex(ControlId::RadioGroup4, 0);
  scanDetG(ws);
  EXPECT_EQ(CountInRect(ws.canvas, kLeft, 666, 862, 667, clRed), 0);
}

// Three samples, 3000, 3020 and 3040 m/s: the curve is the segments whose
// both ends lie strictly between the limits. All three lie below every bulk
// velocity (the layer's vT is 3187 m/s), where det_g is real.
class DetGCurveTest : public DetGPlotTest {
 protected:
  void SetUp() override {
    DetGPlotTest::SetUp();
    ws.form.setText(ControlId::Edit181, "3060");
    const TFloat q =
        std::sin(kSixtyDegrees) * static_cast<TFloat>(12.566368) / (532 * static_cast<TFloat>(1e-9));
    Workspace reference;
    TakeDefaults(reference);
    for (int v : {3000, 3020, 3040}) {
      const TZespol d = EvaluateDetG(reference, v, q);
      y.push_back(std::log(Modulus(d)));
      moduli.push_back(Modulus(d));
      reals.push_back(d.re);
    }
  }
  // The segments of `values` from sample `from` to `from + 1` drawn in black
  // on a blank canvas, then (the "Abs" and "Real" modes) the red zero line.
  std::vector<Rgb> expected(const std::vector<int>& from, const std::vector<TFloat>& values, TFloat yMin,
                            TFloat yMax, bool zeroLine = false) const {
    Canvas canvas;
    canvas.setPenColor(clBlack);
    const PlotScale scale = MakePlotScale(449, 401, 413, 265, 3000, yMin, 60, yMax - yMin);
    std::int32_t px = 0, py = 0;
    for (int k : from) {
      ToPixel(scale, 3000 + 20 * k, values[static_cast<std::size_t>(k)], px, py);
      canvas.moveTo(px, py);
      ToPixel(scale, 3000 + 20 * (k + 1), values[static_cast<std::size_t>(k) + 1], px, py);
      canvas.lineTo(px, py);
    }
    if (zeroLine) {
      canvas.setPenColor(clRed);
      ToPixelClamped(scale, 3000, 0, px, py);
      canvas.moveTo(px, py);
      ToPixelClamped(scale, 3060, 0, px, py);
      canvas.lineTo(px, py);
    }
    return canvas.pixels();
  }
  std::vector<Rgb> drawnCurve() const {
    // Only the det_g plot: the measured points land on the other one.
    Canvas canvas;
    for (int row = kTop; row < kBottom + 2; ++row)
      for (int col = kLeft; col < kRight; ++col) canvas.setPixel(col, row, ws.canvas.pixel(col, row));
    return canvas.pixels();
  }
  std::vector<TFloat> y;       // ln |D|
  std::vector<TFloat> moduli;  // |D|
  std::vector<TFloat> reals;   // Re D
};

TEST_F(DetGCurveTest, SegmentsJoinSamplesStrictlyInsideTheLimits) {
  // The three values lie near ln 3.6e62 = 144, inside the default limits
  // ln 1e55 ... ln 1e63.
  const TFloat lo = std::log(1e55L);
  const TFloat hi = std::log(1e63L);
  ASSERT_TRUE(lo < y[0] && y[0] < hi && lo < y[1] && y[1] < hi && lo < y[2] && y[2] < hi);
  scanDetG(ws);
  EXPECT_TRUE(drawnCurve() == expected({0, 1}, y, lo, hi));

  // A Max_Lg between two samples hides both segments that touch the sample
  // above it.
  const int highest = y[1] > y[0] && y[1] > y[2] ? 1 : (y[0] > y[2] ? 0 : 2);
  TFloat secondHighest = -1e9L;
  for (int k = 0; k < 3; ++k)
    if (k != highest) secondHighest = std::max(secondHighest, y[k]);
  const TFloat cut = (y[highest] + secondHighest) / 2;
  ws.form.setText(ControlId::Edit185, FormatSignificant(static_cast<double>(std::exp(cut)), 10));
  const TFloat newHi = std::log(ws.form.number(ControlId::Edit185));
  ASSERT_TRUE(secondHighest < newHi && newHi < y[highest]);
  ws.canvas.clear(clSilver);
  scanDetG(ws);
  std::vector<int> kept;
  for (int k : {0, 1})
    if (k != highest && k + 1 != highest) kept.push_back(k);
  EXPECT_TRUE(drawnCurve() == expected(kept, y, lo, newHi));
}

// "Abs" plots |D| and "Real" Re D between Min and Max, the curve in black
// under the red zero line.
TEST_F(DetGCurveTest, AbsAndRealModesPlotTheModulusAndTheRealPartInBlack) {
  struct Case {
    int mode;
    const char* min;
    const char* max;
    std::vector<TFloat> values;
  };
  const Case cases[] = {{1, "3.0E+54", "4.0E62", moduli}, {2, "-4e62", "4e62", reals}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
    ws.form.setItemIndex(ControlId::RadioGroup4, c.mode);
    ws.form.setText(ControlId::Edit164, c.min);
    ws.form.setText(ControlId::Edit178, c.max);
    const TFloat lo = ParseNumber(c.min);
    const TFloat hi = ParseNumber(c.max);
    for (const TFloat v : c.values) ASSERT_TRUE(lo < v && v < hi) << static_cast<double>(v);
    ws.canvas.clear(clSilver);
    scanDetG(ws);
    EXPECT_TRUE(drawnCurve() == expected({0, 1}, c.values, lo, hi, true));
  }
}

// A sample exactly on Max, or exactly on Min, ends no visible segment: both
// segments that touch it stay away, the limits being strict.
TEST_F(DetGCurveTest, ASampleExactlyOnALimitEndsNoVisibleSegment) {
  ws.form.setItemIndex(ControlId::RadioGroup4, 1);
  const auto highest = static_cast<int>(std::max_element(moduli.begin(), moduli.end()) - moduli.begin());
  const auto lowest = static_cast<int>(std::min_element(moduli.begin(), moduli.end()) - moduli.begin());
  struct Case {
    ControlId edit;
    int sample;
  };
  for (const Case& c : {Case{ControlId::Edit178, highest}, Case{ControlId::Edit164, lowest}}) {
    SCOPED_TRACE(ControlName(c.edit));
    ws.form.setText(ControlId::Edit164, "3.0E+54");
    ws.form.setText(ControlId::Edit178, "4.0E62");
    char text[64];
    std::snprintf(text, sizeof text, "%.21Le", moduli[static_cast<std::size_t>(c.sample)]);
    ws.form.setText(c.edit, text);
    ASSERT_EQ(ws.form.number(c.edit), moduli[static_cast<std::size_t>(c.sample)]);
    ws.canvas.clear(clSilver);
    scanDetG(ws);
    std::vector<int> kept;
    for (int k : {0, 1})
      if (k != c.sample && k + 1 != c.sample) kept.push_back(k);
    EXPECT_TRUE(drawnCurve() == expected(kept, moduli, ws.form.number(ControlId::Edit164),
                                         ws.form.number(ControlId::Edit178), true));
  }
}

TEST(DetGAxisSliders, BoundTextsByModeAndSlider) {
  struct Case {
    int mode;
    ControlId slider;
    int position;
    ControlId edit;
    const char* text;
  };
  const Case cases[] = {
      {0, ControlId::ScrollBar3, 1, ControlId::Edit184, "1e+55"},
      {1, ControlId::ScrollBar3, 1, ControlId::Edit164, "3e+54"},
      {2, ControlId::ScrollBar3, 1, ControlId::Edit164, "-2.999e+45"},
      {0, ControlId::ScrollBar4, 1, ControlId::Edit185, "1e+63"},
      {1, ControlId::ScrollBar4, 1, ControlId::Edit178, "4e+62"},
      {2, ControlId::ScrollBar4, 1, ControlId::Edit178, "2e+45"},
      {0, ControlId::ScrollBar3, 2000000, ControlId::Edit184, "2e+61"},
      {1, ControlId::ScrollBar4, 20000000, ControlId::Edit178, "8e+69"},
      {1, ControlId::ScrollBar3, 12345, ControlId::Edit164, "3.703e+58"},
      {2, ControlId::ScrollBar3, 7, ControlId::Edit164, "-2.099e+46"},
  };
  const ControlId bounds[] = {ControlId::Edit184, ControlId::Edit185, ControlId::Edit164, ControlId::Edit178};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ControlName(c.slider)) + " mode " + std::to_string(c.mode) + " at " +
                 std::to_string(c.position));
    Workspace ws;
    ws.form.setItemIndex(ControlId::RadioGroup4, c.mode);
    ws.form.setPosition(c.slider, c.position);
    setDetGAxisRangeFromSlider(ws, c.slider);
    for (ControlId edit : bounds) {
      EXPECT_EQ(ws.form.text(edit), edit == c.edit ? std::string(c.text) : Workspace().form.text(edit))
          << ControlName(edit);
    }
  }
}

}  // namespace
}  // namespace bls::test
