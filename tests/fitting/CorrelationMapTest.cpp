#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fitting/ColorBands.h"
#include "fitting/CorrelationMap.h"
#include "fitting/Correlator.h"
#include "model/HandyMode.h"
#include "model/StartingData.h"
#include "plotting/skala_position_0.h"
#include "support/Defaults.h"
#include "support/Faults.h"
#include "support/ModelComparison.h"
#include "support/Pixels.h"
#include "support/RecordingMonitor.h"

namespace bls::test {
namespace {

// The four constants of "Correlation x" / "Correlation y", item order.
struct Swept {
  TFloat Model::*modified;
  ControlId rangeMin;
  ControlId rangeMax;
  bool layer;
};
const Swept kSwept[4] = {
    {&Model::c11SubMod, ControlId::MaskEdit30, ControlId::MaskEdit13, false},
    {&Model::c12SubMod, ControlId::MaskEdit32, ControlId::MaskEdit28, false},
    {&Model::c11LayMod, ControlId::MaskEdit17, ControlId::MaskEdit15, true},
    {&Model::c12LayMod, ControlId::MaskEdit18, ControlId::MaskEdit16, true},
};

enum Resolution { S = 0, L = 1, M = 2, XL = 3 };  // the item order of "Resolution"

void ChoosePair(Workspace& ws, int x, int y, int resolution = S) {
  ws.form.setItemIndex(ControlId::RadioGroup1, x);
  ws.form.setItemIndex(ControlId::RadioGroup2, y);
  ws.form.setItemIndex(ControlId::RadioGroup5, resolution);
}

PlotScale MapScale(const Form& form, int x, int y) {
  const TFloat xMin = form.number(kSwept[x].rangeMin);
  const TFloat yMin = form.number(kSwept[y].rangeMin);
  return MakePlotScale(757, 80, 224, 224, xMin, yMin, form.number(kSwept[x].rangeMax) - xMin,
                       form.number(kSwept[y].rangeMax) - yMin);
}

std::string ExtendedText(TFloat value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Le", value);
  return text;
}

TEST(MapBands, BoundariesBelongToNoBand) {
  const std::pair<TFloat, std::optional<Rgb>> cases[] = {
      {-5, clRed},         {0, clRed},          {2.999L, clRed},      {3, std::nullopt},
      {3.001L, clOrange},  {6, std::nullopt},   {7, clYellow},        {12, std::nullopt},
      {13, clLime},        {24, std::nullopt},  {30, clTeal},         {36, std::nullopt},
      {40, clBlue},        {48, std::nullopt},  {50, clFuchsia},      {96, std::nullopt},
      {100, clViolet},     {192, std::nullopt}, {192.5L, clRedBrown}, {1e300L, clRedBrown},
      {NAN, std::nullopt},
  };
  for (const auto& [g, colour] : cases) EXPECT_EQ(BandColor(g), colour) << static_cast<double>(g);
}

TEST(CorrelationMap, DefaultLabelsStartAtTheThreeDigitMinimum) {
  Workspace ws;
  TakeDefaults(ws);
  ws.form.setText(ControlId::MaskEdit5, "1e100");  // every cell red, cheap to look at
  drawCorrelationMap(ws);
  const std::pair<ControlId, const char*> labels[] = {
      {ControlId::Edit224, "298"}, {ControlId::Edit225, "377"}, {ControlId::Edit226, "457"},
      {ControlId::Edit227, "536"}, {ControlId::Edit228, "615"}, {ControlId::Edit229, "695"},
      {ControlId::Edit223, "101"}, {ControlId::Edit222, "128"}, {ControlId::Edit221, "155"},
      {ControlId::Edit220, "182"}, {ControlId::Edit219, "209"}, {ControlId::Edit218, "235"},
  };
  for (const auto& [id, text] : labels) EXPECT_EQ(ws.form.text(id), text) << ControlName(id);
}

// 14 rows at s = 396.8 / 42: the first at 110.25 GPa on pixel row 288 with
// 16-pixel cells down to row 303, the top one at 233.07 GPa on row 83; the
// grid and the closing frame lie on top.
TEST(CorrelationMap, DefaultMapCoversRows83To303UnderGridAndFrame) {
  Workspace ws;
  TakeDefaults(ws);
  ws.form.setText(ControlId::MaskEdit5, "1e100");
  drawCorrelationMap(ws);

  const PlotScale scale = MapScale(ws.form, 0, 1);
  const TFloat s = (ParseNumber("694.4") - ParseNumber("297.6")) / 42;
  EXPECT_EQ(MapToPixel(scale, ParseNumber("297.6"), ParseNumber("100.8") + s).y, 288);

  std::set<int> gridRows;
  for (const int k : {100, 126, 152, 178, 204, 230}) gridRows.insert(MapToPixel(scale, 297.6L, k).y);
  const int column = 780;  // between two vertical grid lines
  EXPECT_NE(ws.canvas.pixel(column, 82), clRed);
  for (int row = 83; row <= 303; ++row) {
    EXPECT_EQ(ws.canvas.pixel(column, row), gridRows.count(row) ? clBlack : clRed) << "row " << row;
  }
  EXPECT_NE(ws.canvas.pixel(column, 304), clRed);
  EXPECT_EQ(ws.canvas.pixel(MapToPixel(scale, 375, 200).x, 200), clBlack);
  EXPECT_EQ(ws.canvas.pixel(759, 200), clBlack);  // the closing frame's right-hand column
  EXPECT_EQ(ws.canvas.brushColor(), clBlack);
}

// A cell whose g correlator is exactly 3 keeps what the canvas had. The
// coarse factor is chosen so that the first cell (x = xmin, first row of the
// pair) lands on 3; one unit in the last place more paints it red. The two
// canvases then differ only inside that cell, which also checks N, the first
// row, the cell size and the c44 re-derived per cell.
TEST(CorrelationMap, ACellExactlyOnABandBoundaryIsLeftUnpainted) {
  struct Case {
    int x, y, resolution;
    int firstRowSteps;
    int cell;
    int firstPixelRow;  // from the worked examples, or -1
  };
  const Case cases[] = {
      {0, 1, S, 1, 16, 288}, {0, 2, S, 1, 12, 297}, {0, 3, S, 1, 12, -1}, {1, 2, S, 4, 12, -1},
      {1, 3, S, 3, 12, -1},  {2, 3, S, 1, 12, -1},  {0, 1, M, 1, 8, -1},  {0, 1, L, 1, 4, -1},
      {2, 3, M, 1, 6, -1},   {1, 3, L, 3, 3, -1},
  };
  const int steps[] = {42, 168, 84, 448};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pair " << c.x << "/" << c.y << " resolution " << c.resolution);
    Workspace probe;
    // One angle in use keeps the runs cheap.
    for (int k = 1; k < kAngleCount; ++k) probe.form.setText(TableColumnOf(k).angle, "");
    TakeDefaults(probe);
    ChoosePair(probe, c.x, c.y, c.resolution);
    probe.form.setText(ControlId::Edit231, "1");
    const Workspace start = probe;

    const Swept& sx = kSwept[c.x];
    const Swept& sy = kSwept[c.y];
    const TFloat xMin = probe.form.number(sx.rangeMin);
    const TFloat s = (probe.form.number(sx.rangeMax) - xMin) / steps[c.resolution];
    const TFloat y1 = probe.form.number(sy.rangeMin) + c.firstRowSteps * s;
    Model& m = probe.model;
    m.*sx.modified = xMin;
    m.*sy.modified = y1;
    if (!sx.layer || !sy.layer) m.c44SubMod = (m.c11SubMod - m.c12SubMod) * 0.5L;
    if (sx.layer || sy.layer) m.c44LayMod = (m.c11LayMod - m.c12LayMod) * 0.5L;
    probe.form.setText(ControlId::MaskEdit5, "1");
    evaluateGCorrelator(probe);
    const TFloat coarse = m.gCorrelator / 3;
    ASSERT_EQ(ParseNumber(ExtendedText(coarse)), coarse);
    ASSERT_EQ(m.gCorrelator / coarse, 3);

    Workspace onBoundary = start;
    onBoundary.form.setText(ControlId::MaskEdit5, ExtendedText(coarse));
    onBoundary.canvas.clear(clWhite);
    drawCorrelationMap(onBoundary);
    Workspace below = start;
    below.form.setText(ControlId::MaskEdit5, ExtendedText(std::nextafter(coarse, 1e300L)));
    below.canvas.clear(clWhite);
    drawCorrelationMap(below);

    const Pixel first = MapToPixel(MapScale(start.form, c.x, c.y), xMin, y1);
    if (c.firstPixelRow >= 0) {
      EXPECT_EQ(first.y, c.firstPixelRow);
    }
    int differing = 0;
    int lowestRow = -1;
    for (int y = 0; y < Canvas::kHeight; ++y) {
      for (int x = 0; x < Canvas::kWidth; ++x) {
        if (onBoundary.canvas.pixel(x, y) == below.canvas.pixel(x, y)) continue;
        ++differing;
        lowestRow = std::max(lowestRow, y);
        EXPECT_TRUE(x >= first.x && x < first.x + c.cell && y >= first.y && y < first.y + c.cell)
            << x << ", " << y;
        EXPECT_EQ(onBoundary.canvas.pixel(x, y), clWhite);
        EXPECT_EQ(below.canvas.pixel(x, y), clRed);
      }
    }
    EXPECT_GT(differing, 0);
    // The cell's bottom row, or the one above it where a grid line lies on it.
    EXPECT_GE(lowestRow, first.y + c.cell - 2);
  }
}

// The cells of every pair at every resolution: how many columns and rows,
// where the last column and row lie (GPa, the sums of the walk) and the pixels
// the cells cover. Expected values from tests/reference/map_walk.py, a
// separate transcription of the pair table and the walk that rounds every
// operation to the extended format in exact rationals (the c12_S rows at "S"
// show where that rounding decides: 42 columns, not the 41 that exact
// arithmetic gives). With no angle in use every G is 0, so every cell is
// painted and no det_g is evaluated.
TEST(CorrelationMap, CellsOfEveryPairAndResolution) {
  struct Painted {
    int left, top, right, bottom;  // the painted pixels' bounds, all included
  };
  struct Case {
    int x, y, resolution;
    std::int64_t columns, rows;
    const char* lastX;  // the last column's x and the last row's y, %.21Le
    const char* lastY;
    Painted painted;
  };
  const Case cases[] = {
      {0, 1, S, 39, 14, "6.566095238095238096343e+02", "2.330666666666666667351e+02", {757, 83, 974, 303}},
      {0, 1, M, 82, 28, "6.802285714285714283700e+02", "2.330666666666666665964e+02", {757, 83, 979, 303}},
      {0, 1, L, 166, 56, "6.873142857142857128361e+02", "2.330666666666666668600e+02", {757, 83, 979, 303}},
      {0, 1, XL, 445, 151, "6.908571428571428581500e+02", "2.345428571428571431906e+02", {757, 81, 980, 303}},
      {0, 2, S, 40, 37, "6.660571428571428572729e+02", "6.135619047619047619069e+02", {757, 81, 976, 308}},
      {0, 2, M, 83, 74, "6.849523809523809521616e+02", "6.135619047619047620179e+02", {757, 81, 980, 305}},
      {0, 2, L, 167, 149, "6.896761904761904747319e+02", "6.159238095238095224704e+02", {757, 80, 980, 304}},
      {0, 2, XL, 446, 397, "6.917428571428571438817e+02", "6.156285714285714277261e+02", {757, 80, 979, 303}},
      {0, 3, S, 40, 19, "6.660571428571428572729e+02", "3.121047619047619048060e+02", {757, 76, 976, 303}},
      {0, 3, M, 83, 38, "6.849523809523809521616e+02", "3.121047619047619047783e+02", {757, 76, 980, 303}},
      {0, 3, L, 167, 75, "6.896761904761904747319e+02", "3.097428571428571429103e+02", {757, 79, 980, 303}},
      {0, 3, XL, 446, 200, "6.917428571428571438817e+02", "3.097428571428571427437e+02", {757, 79, 979, 302}},
      {1, 2, S, 42, 106, "2.319999999999999998890e+02", "6.128000000000000011546e+02", {757, 82, 986, 306}},
      {1, 2, M, 83, 217, "2.320000000000000003331e+02", "6.159999999999999993894e+02", {757, 80, 980, 304}},
      {1, 2, L, 167, 437, "2.336000000000000004635e+02", "6.159999999999999951705e+02", {757, 80, 980, 303}},
      {1,
       2,
       XL,
       447,
       1170,
       "2.346000000000000012407e+02",
       "6.158999999999999870326e+02",
       {757, 80, 980, 303}},
      {1, 3, S, 42, 53, "2.319999999999999998890e+02", "3.086000000000000000888e+02", {757, 81, 986, 302}},
      {1, 3, M, 83, 108, "2.320000000000000003331e+02", "3.086000000000000005884e+02", {757, 81, 980, 302}},
      {1, 3, L, 167, 219, "2.336000000000000004635e+02", "3.093999999999999996891e+02", {757, 80, 980, 302}},
      {1, 3, XL, 447, 587, "2.346000000000000012407e+02", "3.092999999999999991562e+02", {757, 80, 980, 302}},
      {2, 3, S, 40, 21, "5.908571428571428571508e+02", "3.086000000000000001443e+02", {757, 81, 976, 304}},
      {2, 3, M, 83, 42, "6.076190476190476181806e+02", "3.085999999999999999778e+02", {757, 81, 980, 303}},
      {2, 3, L, 167, 84, "6.118095238095238086462e+02", "3.085999999999999995615e+02", {757, 81, 980, 303}},
      {2, 3, XL, 446, 225, "6.136428571428571445701e+02", "3.093857142857142862036e+02", {757, 80, 979, 303}},
  };
  const char* const kRangeTexts[4][2] = {
      {"297.6", "694.4"}, {"100.8", "235.2"}, {"264", "616"}, {"132.6", "309.4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pair " << c.x << "/" << c.y << " resolution " << c.resolution);
    Workspace ws;
    TakeDefaults(ws);
    for (int k = 0; k < 4; ++k) {
      ws.form.setText(kSwept[k].rangeMin, kRangeTexts[k][0]);
      ws.form.setText(kSwept[k].rangeMax, kRangeTexts[k][1]);
    }
    ws.model.theta.fill(0);
    ChoosePair(ws, c.x, c.y, c.resolution);
    ws.canvas.clear(clWhite);
    // One thread walks the cells in order, so that at the last report the
    // model holds the last cell and the canvas every cell, before the grid.
    ws.run.threads = 1;
    RecordingMonitor monitor;
    std::vector<Rgb> cells;
    TFloat lastX = 0;
    TFloat lastY = 0;
    // Every painted cell is one drawing call on the canvas.
    std::uint64_t firstRevision = 0;
    std::uint64_t lastRevision = 0;
    monitor.onReport = [&](int report) {
      if (report == 1) firstRevision = ws.canvas.revision();
      lastRevision = ws.canvas.revision();
      cells = ws.canvas.pixels();
      lastX = ws.model.*kSwept[c.x].modified;
      lastY = ws.model.*kSwept[c.y].modified;
    };
    ws.run.monitor = &monitor;
    drawCorrelationMap(ws);

    EXPECT_EQ(lastRevision - firstRevision, static_cast<std::uint64_t>(c.columns * c.rows));
    EXPECT_EQ(ExtendedText(lastX), c.lastX);
    EXPECT_EQ(ExtendedText(lastY), c.lastY);
    Painted painted{Canvas::kWidth, Canvas::kHeight, -1, -1};
    for (int y = 0; y < Canvas::kHeight; ++y) {
      for (int x = 0; x < Canvas::kWidth; ++x) {
        if (cells[static_cast<std::size_t>(y * Canvas::kWidth + x)] == clWhite) continue;
        painted = {std::min(painted.left, x), std::min(painted.top, y), std::max(painted.right, x),
                   std::max(painted.bottom, y)};
      }
    }
    EXPECT_EQ((std::vector<int>{painted.left, painted.top, painted.right, painted.bottom}),
              (std::vector<int>{c.painted.left, c.painted.top, c.painted.right, c.painted.bottom}));
  }
}

TEST(CorrelationMap, LeavesTheModelAsTheSlidersSetItForEveryPair) {
  for (const auto& [x, y] : {std::pair{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}) {
    SCOPED_TRACE(::testing::Message() << "pair " << x << "/" << y);
    Workspace ws;
    TakeDefaults(ws);
    ChoosePair(ws, x, y);
    for (const auto& [slider, position] : {std::pair{ControlId::ScrollBar5, -300},
                                           {ControlId::ScrollBar6, 120},
                                           {ControlId::ScrollBar9, 45},
                                           {ControlId::ScrollBar10, 200}}) {
      ws.form.setPosition(slider, position);
      SliderUpdate(ws, slider);
    }
    evaluateGCorrelator(ws);
    const Model before = ws.model;
    const std::string shown = ws.form.text(ControlId::MaskEdit41);

    drawCorrelationMap(ws);
    ExpectSameModel(before, ws.model);
    EXPECT_EQ(ws.form.text(ControlId::MaskEdit41), shown);
  }
}

// A fault or refusal inside the map still puts the swept constants back from
// their sliders, reports the first fault and paints nothing.
TEST(CorrelationMap, FaultsInsideTheMapRestoreTheModel) {
  struct Case {
    ControlId edit;
    const char* text;
    const char* fault;  // nullptr: any fault or refusal
  };
  const Case cases[] = {
      {ControlId::Edit231, "0", "Floating point division by zero"},         // fine factor, first cell
      {ControlId::MaskEdit5, "0", "Floating point division by zero"},       // coarse factor
      {ControlId::MaskEdit13, "297.6", "Floating point division by zero"},  // zero x range
      {ControlId::MaskEdit13, "1e99999", nullptr},                          // infinite x range
      // Rows of 9.4 GPa up to 1e30 GPa: more cells than a 64-bit count holds.
      {ControlId::MaskEdit28, "1e30", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ControlName(c.edit) << " = " << c.text);
    Workspace ws;
    TakeDefaults(ws);
    for (const auto& [slider, position] :
         {std::pair{ControlId::ScrollBar5, -300}, {ControlId::ScrollBar6, 120}}) {
      ws.form.setPosition(slider, position);
      SliderUpdate(ws, slider);
    }
    evaluateGCorrelator(ws);
    const Model before = ws.model;
    const std::vector<Rgb> canvas = ws.canvas.pixels();

    ws.form.setText(c.edit, c.text);
    const std::string fault = FaultText([&] { drawCorrelationMap(ws); });
    if (c.fault != nullptr) {
      EXPECT_EQ(fault, c.fault);
    } else {
      EXPECT_NE(fault, "");
    }
    Model expected = before;
    // The correlator keeps the coarse factor of its last evaluation.
    if (c.edit == ControlId::MaskEdit5) expected.coarseScaleFactor = 0;
    ExpectSameModel(expected, ws.model);
    EXPECT_TRUE(ws.canvas.pixels() == canvas);
  }
}

TEST(CorrelationMap, PairsOutOfOrderDrawOnlyTheClosingFrame) {
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {3, 2}, {3, 3}}) {
    SCOPED_TRACE(::testing::Message() << "pair " << x << "/" << y);
    Workspace ws;
    TakeDefaults(ws);
    ChoosePair(ws, x, y);
    const Workspace before = ws;
    drawCorrelationMap(ws);
    for (int py = 0; py < Canvas::kHeight; ++py) {
      for (int px = 0; px < Canvas::kWidth; ++px) {
        const bool onFrame = (px == 536 || px == 759) ? (py >= 80 && py <= 303)
                                                      : ((py == 80 || py == 303) && px > 536 && px < 759);
        ASSERT_EQ(ws.canvas.pixel(px, py), onFrame ? clBlack : before.canvas.pixel(px, py))
            << px << ", " << py;
      }
    }
    EXPECT_EQ(ws.form.text(ControlId::Edit224), before.form.text(ControlId::Edit224));
    ExpectSameModel(before.model, ws.model);
  }
}

// The grid lies at whole GPa from trunc(min), 2 trunc(range / 10) apart; a
// range below 10 GPa gets one line at trunc(min), wherever that lies.
TEST(MapGrid, LinesAtWholeGPaAcrossTheMap) {
  struct Case {
    const char* xMin;
    const char* xMax;
    const char* yMin;
    const char* yMax;
    std::vector<int> xLines;
    std::vector<int> yLines;
  };
  const Case cases[] = {
      {"297.6", "694.4", "100.8", "235.2", {297, 375, 453, 531, 609, 687}, {100, 126, 152, 178, 204, 230}},
      {"300", "305", "100.8", "235.2", {300}, {100, 126, 152, 178, 204, 230}},
      {"297.6", "694.4", "100", "109.9", {297, 375, 453, 531, 609, 687}, {100}},
      {"694.4", "297.6", "100.8", "235.2", {}, {100, 126, 152, 178, 204, 230}},  // reversed
      // The one line, at 297, lies 1.3e12 pixels left of the map: nothing of
      // it is painted, and nothing faults.
      {"297.6", "297.6000000001", "100.8", "235.2", {}, {100, 126, 152, 178, 204, 230}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.xMin << " ... " << c.xMax << " x " << c.yMin << " ... " << c.yMax);
    Workspace ws;
    ws.form.setText(ControlId::MaskEdit30, c.xMin);
    ws.form.setText(ControlId::MaskEdit13, c.xMax);
    ws.form.setText(ControlId::MaskEdit32, c.yMin);
    ws.form.setText(ControlId::MaskEdit28, c.yMax);
    ChoosePair(ws, 0, 1);
    ws.canvas.clear(clWhite);
    drawMapGrid(ws);

    const PlotScale scale = MapScale(ws.form, 0, 1);
    // Probe across the middle of the map, off every line of the other axis.
    std::set<int> expectedColumns, expectedRows, columns, rows;
    for (const int k : c.xLines)
      expectedColumns.insert(MapToPixel(scale, k, ws.form.number(ControlId::MaskEdit32)).x);
    for (const int k : c.yLines)
      expectedRows.insert(MapToPixel(scale, ws.form.number(ControlId::MaskEdit30), k).y);
    int probeRow = 200;
    while (expectedRows.count(probeRow)) ++probeRow;
    int probeColumn = 780;
    while (expectedColumns.count(probeColumn)) ++probeColumn;
    for (int x = 700; x < 1000; ++x)
      if (ws.canvas.pixel(x, probeRow) == clBlack) columns.insert(x);
    for (int y = 40; y < 340; ++y)
      if (ws.canvas.pixel(probeColumn, y) == clBlack) rows.insert(y);
    EXPECT_EQ(columns, expectedColumns);
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(ws.canvas.penColor(), clBlack);
  }
}

}  // namespace
}  // namespace bls::test
