#include "dispersion/Redraw.h"

#include <cstdint>

#include "dispersion/BulkVelocities.h"
#include "scan/DetGPlot.h"

namespace bls {

namespace {

// Computes one bulk velocity, stores and shows it, and marks it across the
// det_g plot at the velocity its display shows.
void MarkBulkVelocity(Workspace& ws, const PlotScale& scale, TFloat& field, ControlId modulusEdit,
                      ControlId densityEdit, ControlId display) {
  field = BulkVelocity(ws.form, modulusEdit, densityEdit);
  ws.form.setText(display, FormatFixed(field, 1, 1));
  const TFloat shown = ws.form.number(display);
  std::int32_t px = 0;
  std::int32_t py = 0;
  // Outside the scan range only a pen move, which may lie any distance away.
  ToPixelClamped(scale, shown, ws.model.detPlotYMin, px, py);
  ws.canvas.moveTo(px, py);
  if (ws.form.number(ControlId::Edit180) < shown && shown < ws.form.number(ControlId::Edit181)) {
    ToPixel(scale, shown, ws.model.detPlotYMax, px, py);
    ws.canvas.lineTo(px, py);
    ws.plots.addDetGMark({shown, ws.canvas.penColor()});
  }
}

}  // namespace

void markBulkVelocities(Workspace& ws) {
  SetDetGWorldRectangle(ws);
  const PlotScale scale = DetGMarkerScale(ws.model);
  Model& m = ws.model;
  ws.canvas.setPenColor(clLime);
  MarkBulkVelocity(ws, scale, m.vTSubstrate, ControlId::Edit193, ControlId::Edit1, ControlId::Edit192);
  MarkBulkVelocity(ws, scale, m.vLSubstrate, ControlId::Edit189, ControlId::Edit1, ControlId::Edit191);
  ws.canvas.setPenColor(clBlue);
  MarkBulkVelocity(ws, scale, m.vTLayer, ControlId::MaskEdit4, ControlId::Edit5, ControlId::MaskEdit12);
  MarkBulkVelocity(ws, scale, m.vLLayer, ControlId::MaskEdit2, ControlId::Edit5, ControlId::MaskEdit1);
}

void setVelocityRangeFromSlider(Workspace& ws, ControlId slider) {
  ControlId edit{};
  if (slider == ControlId::ScrollBar1) {
    edit = ControlId::Edit180;
  } else if (slider == ControlId::ScrollBar2) {
    edit = ControlId::Edit181;
  } else {
    return;
  }
  ws.form.setText(edit, FormatSignificant(static_cast<double>(ws.form.position(slider)), DigitsConstant));
}

}  // namespace bls
