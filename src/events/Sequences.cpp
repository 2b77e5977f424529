/*
 * Runs the det_g scan, measured points and bulk-velocity marks in a fixed order; the scan file
 * stays open while the measured data are drawn and closes only after.
 */
#include "events/Sequences.h"

#include "dispersion/MeasuredPoints.h"
#include "dispersion/ModeBranchLines.h"
#include "dispersion/Redraw.h"
#include "scan/DetGScan.h"

namespace bls {

void drawMeasuredData(Workspace& ws) {
  drawMeasuredPoints(ws);
  if (ws.form.checked(ControlId::CheckBox27)) drawModeBranches(ws);
}

void scanDetG(Workspace& ws) {
  ScanFile file = sampleDetG(ws);
  drawMeasuredData(ws);
  file.close();
}

void redrawPlots(Workspace& ws) {
  scanDetG(ws);
  drawMeasuredData(ws);
  markBulkVelocities(ws);
}

}  // namespace bls
