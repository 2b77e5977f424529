#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dispersion/MeasuredPoints.h"
#include "model/Conventions.h"
#include "numeric/Faults.h"
#include "plotting/skala_position_0.h"
#include "support/Defaults.h"
#include "support/ExactText.h"
#include "support/Pixels.h"

namespace bls::test {
namespace {

// The dispersion plot area, Bevel1.
constexpr int kLeft = 42, kTop = 401, kRight = 297, kBottom = 666;

// 'B' black, 'R' red, 'S' silver, '?' anything else.
std::string Colours(const Canvas& canvas, int left, int top, int right, int bottom) {
  std::string picture;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const Rgb c = canvas.pixel(x, y);
      picture += c == clBlack ? 'B' : c == clRed ? 'R' : c == clSilver ? 'S' : '?';
    }
    picture += '\n';
  }
  return picture;
}

class MeasuredPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeDefaults(ws);
    // Without the frames "Take starting data" draws; the bars take whatever
    // pen the canvas has: red tells them from markers.
    ws.canvas.clear(clSilver);
    ws.canvas.setPenColor(clRed);
  }
  int blackInPlot() const { return CountInRect(ws.canvas, kLeft, kTop, kRight, kBottom, clBlack); }
  Workspace ws;
};

TEST_F(MeasuredPointsTest, A1RayleighIsAFiveByThreeMarkerWithItsBar) {
  drawMeasuredPoints(ws);
  // Marker at (108, 591): columns 108 ... 112, rows 591 ... 593; the bar is
  // drawn after it in column 110 from row 598 up to row 583, whose end pixel
  // stays unpainted.
  EXPECT_EQ(Colours(ws.canvas, 107, 582, 114, 600),
            "SSSSSSS\n"
            "SSSSSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SBBRBBS\n"
            "SBBRBBS\n"
            "SBBRBBS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSRSSS\n"
            "SSSSSSS\n");
}

// The picture the measured table must give, worked out here from the
// definitions: X = sin(theta) * (12.566368 * d) * 100 / lambda, v = lambda * f /
// (2 sin theta), the whole bar strictly inside the ranges, a 5 x 3 marker at
// the mapped point and the bar through its middle column, A1-R first.
struct ExpectedPicture {
  std::vector<Rgb> pixels;
  int points = 0;
};
ExpectedPicture DrawExpected(const Model& m, TFloat qdMin, TFloat qdMax, TFloat vMin, TFloat vMax, Rgb pen) {
  ExpectedPicture expected;
  Canvas canvas;
  canvas.setBrushColor(clBlack);
  canvas.setPenColor(pen);
  const PlotScale scale = MakePlotScale(kLeft, kTop, kRight - kLeft, kBottom - kTop, 100 * qdMin, vMin,
                                        100 * (qdMax - qdMin), vMax - vMin);
  for (int i = 0; i < kAngleCount; ++i) {
    if (m.theta[i] == 0) continue;
    const TFloat s = std::sin(m.theta[i]);
    const TFloat x = s * (static_cast<TFloat>(12.566368) * m.thicknessNm) * 100 / m.lambdaNm;
    for (auto [f, df] : {std::pair{m.freqR[i], m.uncR[i]}, std::pair{m.freqS1[i], m.uncS1[i]}}) {
      const TFloat v = m.lambdaNm * f / (2 * s);
      const TFloat dv = m.lambdaNm * df / (2 * s);
      if (!(vMin < v - dv && v + dv < vMax && 100 * qdMin < x && x < 100 * qdMax)) continue;
      ++expected.points;
      std::int32_t px = 0, py = 0, column = 0, yLow = 0, yHigh = 0;
      ToPixel(scale, x, v, px, py);
      canvas.fillRect(px, py, px + 5, py + 3);
      ToPixel(scale, x, v - dv, column, yLow);
      ToPixel(scale, x, v + dv, column, yHigh);
      canvas.moveTo(px + 2, yLow);
      canvas.lineTo(px + 2, yHigh);
    }
  }
  expected.pixels = canvas.pixels();
  return expected;
}

TEST_F(MeasuredPointsTest, RangesDecideWhichPointsAreDrawn) {
  struct Case {
    const char* name;
    bool coupled;
    const char* ownVMin;
    int points;
  };
  const Case cases[] = {
      // A1 ... A9, both modes; A10 ... A14 are empty.
      {"defaults", true, "3000", 18},
      // Every R bar reaches below 4000 m/s.
      {"own range from 4000", false, "4000", 9},
      // Coupled: the own range does not count.
      {"coupled ignores own range", true, "4000", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.canvas.clear(clSilver);
    ws.form.setChecked(ControlId::CheckBox22, c.coupled);
    ws.form.setText(ControlId::Edit173, c.ownVMin);
    drawMeasuredPoints(ws);
    const ExpectedPicture expected =
        DrawExpected(ws.model, 0.7L, 1.45L, c.coupled ? 3000 : ParseNumber(c.ownVMin), 6000, clRed);
    EXPECT_EQ(expected.points, c.points);
    EXPECT_TRUE(ws.canvas.pixels() == expected.pixels);
  }
}

TEST_F(MeasuredPointsTest, ShowGridsDrawsFramesAndGridFirstAndBlackBars) {
  ws.form.setChecked(ControlId::CheckBox26, true);
  drawMeasuredPoints(ws);
  EXPECT_EQ(ws.canvas.pixel(42, 401), clBlack);   // dispersion frame
  EXPECT_EQ(ws.canvas.pixel(449, 401), clBlack);  // det_g frame
  EXPECT_EQ(ws.canvas.pixel(93, 420), clBlack);   // vertical grid line
  EXPECT_EQ(ws.canvas.pixel(500, 454), clBlack);  // det_g horizontal grid line
  EXPECT_EQ(ws.canvas.pixel(110, 584), clBlack);  // A1-R bar, black pen
  EXPECT_EQ(ws.canvas.pixel(110, 583), clSilver);
  EXPECT_EQ(CountInRect(ws.canvas, 0, 0, Canvas::kWidth, Canvas::kHeight, clRed), 0);
}

TEST_F(MeasuredPointsTest, WritesTheWorldRectangleOfTheDispersionPlot) {
  ws.form.setChecked(ControlId::CheckBox22, false);
  ws.form.setText(ControlId::Edit173, "2500");
  ws.form.setText(ControlId::Edit177, "7000");
  drawMeasuredPoints(ws);
  const Model& m = ws.model;
  EXPECT_EQ(m.dispXMin, 100 * 0.7L);
  EXPECT_EQ(m.dispXMax, 100 * 1.45L);
  EXPECT_EQ(m.dispXRange, 100 * 1.45L - 100 * 0.7L);
  EXPECT_EQ(m.dispVMin, 2500);
  EXPECT_EQ(m.dispVMax, 7000);
  EXPECT_EQ(m.dispVRange, 4500);
}

TEST_F(MeasuredPointsTest, ZeroLaserLineShowsNoPointAndEqualBoundsFault) {
  ws.model.lambdaNm = 0;
  EXPECT_NO_THROW(drawMeasuredPoints(ws));
  EXPECT_EQ(blackInPlot(), 0);

  TakeDefaults(ws);
  ws.form.setText(ControlId::Edit170, "0.7");
  EXPECT_THROW(drawMeasuredPoints(ws), FloatingPointFault);
}

// One point only (A1-R), placed so that its bar and abscissa can sit exactly on
// the bounds: lambda = 2 sin(theta) makes v = f and dv = df (checked below).
class MeasuredPointBoundsTest : public MeasuredPointsTest {
 protected:
  void SetUp() override {
    MeasuredPointsTest::SetUp();
    Model& m = ws.model;
    m.theta.fill(0);
    theta = 40 * static_cast<TFloat>(kDegreesToRadians);
    m.theta[0] = theta;
    m.lambdaNm = 2 * std::sin(theta);
    m.thicknessNm = 0.2L;
    m.freqR[0] = 3100;
    m.uncR[0] = 100;
    m.freqS1[0] = 0;  // v = 0: below any range
  }
  // The point as the tool defines it, computed here on its own.
  TFloat v() const { return ws.model.lambdaNm * ws.model.freqR[0] / (2 * std::sin(theta)); }
  TFloat dv() const { return ws.model.lambdaNm * ws.model.uncR[0] / (2 * std::sin(theta)); }
  TFloat x() const {
    return std::sin(theta) * (static_cast<TFloat>(12.566368) * ws.model.thicknessNm) * 100 /
           ws.model.lambdaNm;
  }
  bool drawn() {
    ws.canvas.clear(clSilver);
    drawMeasuredPoints(ws);
    return blackInPlot() > 0;
  }
  TFloat theta = 0;
};

TEST_F(MeasuredPointBoundsTest, PointOnOrAcrossABoundIsHidden) {
  ASSERT_EQ(v() - dv(), 3000);
  ASSERT_EQ(v() + dv(), 3200);
  struct Case {
    const char* vMin;
    const char* vMax;
    bool drawn;
  };
  const Case cases[] = {
      {"2999.9999", "3200.0001", true},
      {"3000", "3200.0001", false},  // bar touches v_min
      {"2999.9999", "3200", false},  // bar touches v_max
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vMin) + " .. " + c.vMax);
    ws.form.setText(ControlId::Edit180, c.vMin);
    ws.form.setText(ControlId::Edit181, c.vMax);
    EXPECT_EQ(drawn(), c.drawn);
  }
  // The one point: a marker with its middle column under the bar.
  ws.form.setText(ControlId::Edit181, "3200.0001");
  ASSERT_TRUE(drawn());
  EXPECT_EQ(blackInPlot(), 12);

  // X exactly 100 * qd_max, then just above and below it.
  TFloat qdMax = x() / 100;
  for (int tries = 0; tries < 8 && 100 * qdMax != x(); ++tries) {
    qdMax = std::nextafter(qdMax, 100 * qdMax < x() ? 1e9L : 0.0L);
  }
  ASSERT_EQ(100 * qdMax, x());
  ws.form.setText(ControlId::Edit170, ExactText(qdMax));
  ASSERT_EQ(100 * ws.form.number(ControlId::Edit170), x());
  EXPECT_FALSE(drawn());
  ws.form.setText(ControlId::Edit170, ExactText(std::nextafter(qdMax, 1e9L)));
  EXPECT_TRUE(drawn());
  ws.form.setText(ControlId::Edit167, ExactText(qdMax));  // X = 100 * qd_min
  EXPECT_FALSE(drawn());
}

}  // namespace
}  // namespace bls::test
