#include "scan/DetGPlot.h"

#include <cmath>
#include <cstdint>

#include "model/DetG.h"
#include "plotting/PlotAreas.h"

namespace bls {

DetGAxisMode CurrentDetGAxisMode(const Form& form) {
  switch (form.itemIndex(ControlId::RadioGroup4)) {
    case 0:
      return DetGAxisMode::LogAbs;
    case 2:
      return DetGAxisMode::Real;
    default:
      return DetGAxisMode::Abs;
  }
}

TFloat DetGAxisValue(DetGAxisMode mode, TZespol d) {
  switch (mode) {
    case DetGAxisMode::LogAbs:
      // ln 0 = -inf and ln of NaN fail every limit test, so such a sample
      // ends no visible segment.
      return std::log(Modulus(d));
    case DetGAxisMode::Abs:
      return Modulus(d);
    case DetGAxisMode::Real:
      break;
  }
  return d.re;
}

void SetDetGWorldRectangle(Workspace& ws) {
  const Form& form = ws.form;
  Model& m = ws.model;
  m.detPlotVMin = form.number(ControlId::Edit180);
  m.detPlotVMax = form.number(ControlId::Edit181);
  m.detPlotVRange = m.detPlotVMax - m.detPlotVMin;
  if (form.itemIndex(ControlId::RadioGroup4) == 0) {
    // A limit that is not a positive number has no logarithm; the scale built
    // from it refuses the drawing.
    m.detPlotYMin = std::log(form.number(ControlId::Edit184));
    m.detPlotYMax = std::log(form.number(ControlId::Edit185));
  } else {
    m.detPlotYMin = form.number(ControlId::Edit164);
    m.detPlotYMax = form.number(ControlId::Edit178);
  }
  m.detPlotYRange = m.detPlotYMax - m.detPlotYMin;
}

PlotScale DetGMarkerScale(const Model& m) {
  const PixelRect& area = DetGArea();
  return MakePlotScale(area.left, area.top, area.width, area.height - 2, m.detPlotVMin, m.detPlotYMin,
                       m.detPlotVRange, m.detPlotYRange);
}

namespace {

PlotScale CurveScale(const Model& m) {
  const PixelRect& area = DetGArea();
  return MakePlotScale(area.left, area.top, area.width - 1, area.height, m.detPlotVMin, m.detPlotYMin,
                       m.detPlotVRange, m.detPlotYRange);
}

}  // namespace

DetGCurve::DetGCurve(Workspace& ws) : ws_(ws), mode_(CurrentDetGAxisMode(ws.form)) {
  SetDetGWorldRectangle(ws_);
  scale_ = CurveScale(ws_.model);
  ws_.canvas.setPenColor(clBlack);
}

bool DetGCurve::inside(TFloat y) const { return ws_.model.detPlotYMin < y && y < ws_.model.detPlotYMax; }

void DetGCurve::addSample(TFloat v, TZespol d) {
  const TFloat y = DetGAxisValue(mode_, d);
  Canvas& canvas = ws_.canvas;
  if (havePrevious_) {
    // The velocity bounds are Edit180 / Edit181 as parsed for the world
    // rectangle: nothing can change them during a scan.
    const Model& m = ws_.model;
    const bool visible = inside(previousY_) && inside(y) && m.detPlotVMin < v && v < m.detPlotVMax;
    if (visible) {
      if (mode_ != DetGAxisMode::LogAbs) canvas.setPenColor(clBlack);
      std::int32_t px = 0;
      std::int32_t py = 0;
      ToPixel(scale_, previousV_, previousY_, px, py);
      canvas.moveTo(px, py);
      ToPixel(scale_, v, y, px, py);
      canvas.lineTo(px, py);
    }
  }
  // Redrawn after every sample, the first included, so that it lies over the
  // whole curve. It is not tested against the limits.
  if (mode_ != DetGAxisMode::LogAbs) drawZeroLine();
  havePrevious_ = true;
  previousV_ = v;
  previousY_ = y;
}

void DetGCurve::drawZeroLine() {
  Canvas& canvas = ws_.canvas;
  canvas.setPenColor(clRed);
  std::int32_t px = 0;
  std::int32_t py = 0;
  // The ends are the plot's velocity bounds, columns 449 and 862; only the
  // row of 0 may lie any distance away, and the line with it.
  ToPixelClamped(scale_, ws_.model.detPlotVMin, 0, px, py);
  canvas.moveTo(px, py);
  ToPixelClamped(scale_, ws_.model.detPlotVMax, 0, px, py);
  canvas.lineTo(px, py);
  canvas.setPenColor(clBlack);
}

}  // namespace bls
