#include "fitting/CorrelationMap.h"

#include <cmath>
#include <cstdint>

#include "fitting/ColorBands.h"
#include "fitting/Correlator.h"
#include "fitting/FittingConstants.h"
#include "fitting/MapTables.h"
#include "fitting/StepLimits.h"
#include "model/HandyMode.h"
#include "numeric/Faults.h"
#include "plotting/skala_position_0.h"

namespace bls {

namespace {

// Bevel2: the square map area, client pixels.
constexpr std::int32_t kMapLeft = 757, kMapTop = 80, kMapSize = 224;

// Six tick labels per axis: the range minimum first.
struct AxisLabels {
  ControlId edits[6];
};
constexpr AxisLabels kXLabels{{ControlId::Edit224, ControlId::Edit225, ControlId::Edit226, ControlId::Edit227,
                               ControlId::Edit228, ControlId::Edit229}};
// From the bottom of the map to its top.
constexpr AxisLabels kYLabels{{ControlId::Edit223, ControlId::Edit222, ControlId::Edit221, ControlId::Edit220,
                               ControlId::Edit219, ControlId::Edit218}};

// The labels start at the minimum as shown with 3 digits and advance by a
// fifth of the range; step and ticks are single precision.
void WriteAxisLabels(Form& form, const MapConstant& constant, const AxisLabels& labels) {
  const TFloat maxValue = form.number(constant.rangeMax);
  const TFloat minValue = form.number(constant.rangeMin);
  const ControlId first = labels.edits[0];
  form.setText(first, FormatSignificant(static_cast<double>(form.number(first)), DigitsShort));
  const float step = static_cast<float>((maxValue - minValue) * static_cast<TFloat>(0.2));
  for (int k = 1; k <= 5; ++k) {
    const float tick = static_cast<float>(form.number(first) + k * static_cast<TFloat>(step));
    form.setText(labels.edits[k], FormatSignificant(static_cast<double>(tick), DigitsShort));
  }
}

void WriteMapLabels(Form& form, const MapConstant& x, const MapConstant& y) {
  form.setText(kXLabels.edits[0], form.text(x.rangeMin));
  form.setText(kXLabels.edits[5], form.text(x.rangeMax));
  form.setText(kYLabels.edits[0], form.text(y.rangeMin));
  form.setText(kYLabels.edits[5], form.text(y.rangeMax));
  WriteAxisLabels(form, x, kXLabels);
  WriteAxisLabels(form, y, kYLabels);
}

// c44 = (c11 - c12) / 2 for each material one of whose constants is swept.
void DeriveC44(Model& m, const MapConstant& x, const MapConstant& y) {
  if (!x.layer || !y.layer) m.c44SubMod = (m.c11SubMod - m.c12SubMod) * static_cast<TFloat>(0.5);
  if (x.layer || y.layer) m.c44LayMod = (m.c11LayMod - m.c12LayMod) * static_cast<TFloat>(0.5);
}

// The swept constants back where their sliders put them.
void RestoreSweptConstants(Workspace& ws, const MapConstant& x, const MapConstant& y) {
  Model& m = ws.model;
  m.*x.modified = SliderLaw(m.*x.start, m.handyRange, ws.form.position(x.slider));
  m.*y.modified = SliderLaw(m.*y.start, m.handyRange, ws.form.position(y.slider));
  DeriveC44(m, x, y);
}

int AnglesInUse(const Model& m) {
  int count = 0;
  for (const TFloat theta : m.theta) count += theta != 0 ? 1 : 0;
  return count;
}

[[noreturn]] void RefuseMapStep() {
  throw OperationRefused(
      "Cij correlations: the map step is too small for these range values; widen the range or choose a "
      "coarser "
      "resolution.");
}

// Steps 1 to 5 of a pair map: the cells, painted one by one while the swept
// constants hold each cell's values.
void PaintCells(Workspace& ws, const MapConstant& xc, const MapConstant& yc, const MapPair& pair) {
  Form& form = ws.form;
  Model& m = ws.model;
  const int resolution = form.itemIndex(ControlId::RadioGroup5);
  const int steps = MapStepsOf(resolution);
  if (steps == 0) throw OperationRefused("Cij correlations: choose a resolution.");
  const int cell = pair.cellSizeByResolution[resolution];

  const TFloat xMin = form.number(xc.rangeMin);
  const TFloat xMax = form.number(xc.rangeMax);
  const TFloat yMin = form.number(yc.rangeMin);
  const TFloat yMax = form.number(yc.rangeMax);
  const TFloat xRange = xMax - xMin;
  const TFloat yRange = yMax - yMin;
  // Both axes advance by the x step: both are in GPa.
  const TFloat s = xRange / steps;
  const PlotScale scale = MakePlotScale(kMapLeft, kMapTop, kMapSize, kMapSize, xMin, yMin, xRange, yRange);

  const auto columnBound = [&] { return xMax - pair.columnBoundSteps * s; };
  const auto rowBound = [&] { return pair.rowBoundPlusStep ? yMax + s : yMax; };
  const TFloat firstRow = yMin + pair.firstRowSteps * s;

  // A range far wider than the x step (or not finite) would take hours or
  // never end: refuse it before the first cell.
  const TFloat columns = PlannedSteps(xMin, columnBound(), s);
  const TFloat rows = PlannedSteps(firstRow, rowBound(), s);
  const TFloat cells = columns == 0 ? 0 : columns * rows;
  const TFloat evaluations = cells * 2 * AnglesInUse(m);
  if (!(cells <= kMaxDetGEvaluations) || !(evaluations <= kMaxDetGEvaluations)) {
    throw OperationRefused("Cij correlations: this map would need more than " +
                           FormatSignificant(static_cast<double>(kMaxDetGEvaluations), DigitsPrecise) +
                           " det_g evaluations; the y range is too wide for the x step.");
  }

  TFloat x = xMin;
  while (x < columnBound()) {
    TFloat y = firstRow;
    while (y < rowBound()) {
      m.*xc.modified = x;
      m.*yc.modified = y;
      DeriveC44(m, xc, yc);
      evaluateGCorrelator(ws);
      if (const auto colour = BandColor(m.gCorrelator)) {
        ws.canvas.setBrushColor(*colour);
        std::int32_t px = 0;
        std::int32_t py = 0;
        toPixel(scale, x, y, px, py);
        ws.canvas.fillRect(px, py, px + cell, py + cell);
      }
      const TFloat nextY = y + s;
      if (!(nextY > y)) RefuseMapStep();
      y = nextY;
    }
    const TFloat nextX = x + s;
    if (!(nextX > x)) RefuseMapStep();
    x = nextX;
  }
}

// The cells, then the swept constants restored and the correlator shown for
// them. The restore runs whatever happens in the cells, so that a fault never
// leaves the model at a cell's constants; the first fault is the one reported.
void DrawPairMap(Workspace& ws, const MapConstant& xc, const MapConstant& yc, const MapPair& pair) {
  try {
    PaintCells(ws, xc, yc, pair);
  } catch (...) {
    RestoreSweptConstants(ws, xc, yc);
    try {
      evaluateGCorrelator(ws);
    } catch (...) {
      // Most likely the same fault again (a zero factor, say).
    }
    throw;
  }
  RestoreSweptConstants(ws, xc, yc);
  evaluateGCorrelator(ws);
}

// Grid lines at whole GPa from trunc(low) while high >= k, `spacing` apart. A
// spacing of 0 (a range below 10 GPa) leaves the first line alone.
template <typename DrawLine>
void DrawGridLines(TFloat low, TFloat high, TFloat spacing, DrawLine drawLine) {
  TFloat k = std::trunc(low);
  while (high >= k) {
    drawLine(k);
    const TFloat next = std::trunc(k + 2 * spacing);
    if (!(next > k)) break;
    k = next;
  }
}

}  // namespace

void drawMapGrid(Workspace& ws) {
  const MapConstant* xc = MapConstantOf(ws.form.itemIndex(ControlId::RadioGroup1));
  const MapConstant* yc = MapConstantOf(ws.form.itemIndex(ControlId::RadioGroup2));
  if (xc == nullptr || yc == nullptr) return;

  const TFloat xMin = ws.form.number(xc->rangeMin);
  const TFloat xMax = ws.form.number(xc->rangeMax);
  const TFloat xRange = xMax - xMin;
  const TFloat gx = std::trunc(static_cast<TFloat>(0.1) * xRange);
  const TFloat yMin = ws.form.number(yc->rangeMin);
  const TFloat yMax = ws.form.number(yc->rangeMax);
  const TFloat yRange = yMax - yMin;
  const TFloat gy = std::trunc(static_cast<TFloat>(0.1) * yRange);

  const PlotScale scale = MakePlotScale(kMapLeft, kMapTop, kMapSize, kMapSize, xMin, yMin, xRange, yRange);
  Canvas& canvas = ws.canvas;
  canvas.setPenColor(clBlack);

  std::int32_t px = 0;
  std::int32_t py = 0;
  DrawGridLines(xMin, xMax, gx, [&](TFloat k) {
    toPixel(scale, k, yMin, px, py);
    canvas.moveTo(px, py);
    toPixel(scale, k, yMax, px, py);
    canvas.lineTo(px, py);
  });
  DrawGridLines(yMin, yMax, gy, [&](TFloat k) {
    toPixel(scale, xMin, k, px, py);
    canvas.moveTo(px, py);
    toPixel(scale, xMax, k, px, py);
    canvas.lineTo(px, py);
  });
}

void drawCorrelationMap(Workspace& ws) {
  const int xItem = ws.form.itemIndex(ControlId::RadioGroup1);
  const int yItem = ws.form.itemIndex(ControlId::RadioGroup2);
  if (const MapPair* pair = MapPairOf(xItem, yItem)) {
    const MapConstant& xc = *MapConstantOf(xItem);
    const MapConstant& yc = *MapConstantOf(yItem);
    WriteMapLabels(ws.form, xc, yc);
    DrawPairMap(ws, xc, yc, *pair);
    drawMapGrid(ws);
  }
  // Every choice ends with this frame; in the window only its right-hand
  // column shows, along the left edge of the map.
  ws.canvas.setBrushColor(clBlack);
  ws.canvas.frameRect(536, 80, 760, 304);
}

}  // namespace bls
