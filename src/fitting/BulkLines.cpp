#include "fitting/BulkLines.h"

#include <cstdint>

#include "dispersion/BulkVelocities.h"
#include "fitting/DispersionLineScale.h"

namespace bls {

namespace {

ControlId LowerVelocityEdit(const Form& form) {
  return form.checked(ControlId::CheckBox22) ? ControlId::Edit180 : ControlId::Edit173;
}
ControlId UpperVelocityEdit(const Form& form) {
  return form.checked(ControlId::CheckBox22) ? ControlId::Edit181 : ControlId::Edit177;
}

// One horizontal line across the plot at velocity v (m/s), drawn only when v
// lies in the velocity range, both ends included.
void DrawLine(Workspace& ws, const PlotScale& scale, TFloat v) {
  const Form& form = ws.form;
  const TFloat xa = 100 * form.number(ControlId::Edit167);
  const TFloat xb = 100 * form.number(ControlId::Edit170);
  std::int32_t px = 0;
  std::int32_t py = 0;
  // Outside the range only a pen move, which may lie any distance away.
  ToPixelClamped(scale, xa, v, px, py);
  ws.canvas.moveTo(px, py);
  if (form.number(LowerVelocityEdit(form)) <= v && v <= form.number(UpperVelocityEdit(form))) {
    ToPixel(scale, xb, v, px, py);
    ws.canvas.lineTo(px, py);
    if (ws.canvas.penColor() != clSilver) ws.plots.bulkLines.push_back({v, ws.canvas.penColor()});
  }
}

void DrawAllBulkLines(Workspace& ws, Rgb substrateColor, Rgb layerColor) {
  ws.plots.bulkLines.clear();
  const Form& form = ws.form;
  Model& m = ws.model;
  m.dispXMin = 100 * form.number(ControlId::Edit167);
  m.dispXMax = 100 * form.number(ControlId::Edit170);
  m.dispXRange = m.dispXMax - m.dispXMin;
  m.dispVMin = form.number(LowerVelocityEdit(form));
  m.dispVMax = form.number(UpperVelocityEdit(form));
  m.dispVRange = m.dispVMax - m.dispVMin;
  const PlotScale scale = DispersionLineScale(m);

  ws.canvas.setPenColor(substrateColor);
  m.vTSubstrate = BulkVelocity(form, ControlId::Edit193, ControlId::Edit1);
  DrawLine(ws, scale, m.vTSubstrate);
  m.vLSubstrate = BulkVelocity(form, ControlId::Edit189, ControlId::Edit1);
  DrawLine(ws, scale, m.vLSubstrate);
  ws.canvas.setPenColor(layerColor);
  m.vTLayer = BulkVelocity(form, ControlId::MaskEdit4, ControlId::Edit5);
  DrawLine(ws, scale, m.vTLayer);
  m.vLLayer = BulkVelocity(form, ControlId::MaskEdit2, ControlId::Edit5);
  DrawLine(ws, scale, m.vLLayer);
}

}  // namespace

void drawBulkLines(Workspace& ws) { DrawAllBulkLines(ws, clLime, clBlue); }

// Over the lines in the window background: whatever else lay on those pixels
// goes with them until the next refresh.
void eraseBulkLines(Workspace& ws) { DrawAllBulkLines(ws, clSilver, clSilver); }

}  // namespace bls
