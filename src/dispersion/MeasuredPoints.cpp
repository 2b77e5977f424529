#include "dispersion/MeasuredPoints.h"

#include <cstdint>

#include "model/MeasuredPoint.h"
#include "plotting/Grids.h"
#include "plotting/PlotAreas.h"
#include "plotting/skala_position_0.h"

namespace bls {

namespace {

// Bounds of the dispersion plot, world x in hundredths of q*d, v in m/s.
struct DispersionBounds {
  TFloat xMin, xMax, vMin, vMax;
};

// "Couple figs." takes the velocity range of the det_g scan.
DispersionBounds ReadBounds(const Form& form) {
  const bool coupled = form.checked(ControlId::CheckBox22);
  return {100 * form.number(ControlId::Edit167), 100 * form.number(ControlId::Edit170),
          form.number(coupled ? ControlId::Edit180 : ControlId::Edit173),
          form.number(coupled ? ControlId::Edit181 : ControlId::Edit177)};
}

// The whole error bar strictly inside the velocity range, X strictly inside
// the q*d range: a point on or across a bound is hidden, never clipped.
bool Visible(const DispersionBounds& b, TFloat x, TFloat v, TFloat dv) {
  return b.vMin < v - dv && v + dv < b.vMax && b.xMin < x && x < b.xMax;
}

// A 5 x 3 marker whose top-left pixel is the point, and the error bar through
// its middle column with whatever pen the canvas has.
void DrawPoint(Canvas& canvas, const PlotScale& scale, TFloat x, TFloat v, TFloat dv) {
  std::int32_t px = 0;
  std::int32_t py = 0;
  ToPixel(scale, x, v, px, py);
  canvas.moveTo(px, py);
  canvas.fillRect(px, py, px + 5, py + 3);
  std::int32_t yLow = 0;
  std::int32_t yHigh = 0;
  std::int32_t column = 0;
  ToPixel(scale, x, v - dv, column, yLow);
  ToPixel(scale, x, v + dv, column, yHigh);
  canvas.moveTo(px + 2, yLow);
  canvas.lineTo(px + 2, yHigh);
}

}  // namespace

void drawMeasuredPoints(Workspace& ws) {
  const Form& form = ws.form;
  Model& m = ws.model;
  const DispersionBounds bounds = ReadBounds(form);
  m.dispXMin = bounds.xMin;
  m.dispXMax = bounds.xMax;
  m.dispXRange = m.dispXMax - m.dispXMin;
  m.dispVMin = bounds.vMin;
  m.dispVMax = bounds.vMax;
  m.dispVRange = m.dispVMax - m.dispVMin;
  const PixelRect& area = DispersionArea();
  const PlotScale scale = MakePlotScale(area.left, area.top, area.width, area.height, m.dispXMin, m.dispVMin,
                                        m.dispXRange, m.dispVRange);

  Canvas& canvas = ws.canvas;
  if (form.checked(ControlId::CheckBox26)) showGrids(canvas);
  canvas.setBrushColor(clBlack);
  ws.plots.measured.clear();

  // Without a laser line no point has a place on the q*d axis: none is shown.
  if (m.lambdaNm == 0) return;
  for (int i = 0; i < kAngleCount; ++i) {
    const TFloat theta = m.theta[i];
    if (theta == 0) continue;
    const TFloat x = MeasuredQdTimes100(theta, m.thicknessNm, m.lambdaNm);
    const TFloat modes[2][2] = {{m.freqR[i], m.uncR[i]}, {m.freqS1[i], m.uncS1[i]}};
    for (const auto& mode : modes) {
      const TFloat v = MeasuredVelocity(m.lambdaNm, mode[0], theta);
      const TFloat dv = MeasuredVelocity(m.lambdaNm, mode[1], theta);
      // The bounds are read again for every point; nothing changes them here.
      if (Visible(ReadBounds(form), x, v, dv)) {
        DrawPoint(canvas, scale, x, v, dv);
        ws.plots.measured.push_back({x, v, dv});
      }
    }
  }
}

}  // namespace bls
