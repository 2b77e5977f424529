#include <cmath>
#include <cstdint>

#include "model/MeasuredPoint.h"
#include "model/StartingData.h"
#include "scan/DetGPlot.h"
#include "scan/DetGScan.h"

namespace bls {

namespace {

// Velocity of a mark; only a pen move when outside the scan range, which may
// lie any distance away.
void DrawMark(Workspace& ws, const PlotScale& scale, TFloat v) {
  std::int32_t px = 0;
  std::int32_t py = 0;
  ToPixelClamped(scale, v, ws.model.detPlotYMin, px, py);
  ws.canvas.moveTo(px, py);
  if (ws.form.number(ControlId::Edit180) < v && v < ws.form.number(ControlId::Edit181)) {
    ToPixel(scale, v, ws.model.detPlotYMax, px, py);
    ws.canvas.lineTo(px, py);
    ws.plots.addDetGMark({v, ws.canvas.penColor()});
  }
}

}  // namespace

void markMeasuredVelocities(Workspace& ws) {
  SetDetGWorldRectangle(ws);
  const PlotScale scale = DetGMarkerScale(ws.model);
  ws.canvas.setPenColor(clRed);

  const int k = ws.form.itemIndex(ControlId::RadioGroup3);
  if (k < 0 || k >= kAngleCount) return;
  Model& m = ws.model;
  // The gate is the angle stored by "Take starting data"; a column without an
  // angle keeps the previous selection. The value, though, comes from the
  // edit as it reads now.
  const TFloat storedTheta = m.theta[k];
  if (storedTheta == 0 || std::isnan(storedTheta)) return;
  const TableColumn& column = TableColumnOf(k);
  m.selectedAngle = ws.form.number(column.angle) * static_cast<TFloat>(kDegreesToRadians);

  if (!ws.form.checked(column.include)) return;
  DrawMark(ws, scale, MeasuredVelocity(m.lambdaNm, m.freqR[k], storedTheta));
  DrawMark(ws, scale, MeasuredVelocity(m.lambdaNm, m.freqS1[k], storedTheta));
}

}  // namespace bls
