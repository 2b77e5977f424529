#include "events/Sequences.h"

#include "dispersion/MeasuredPoints.h"
#include "dispersion/Redraw.h"
#include "scan/DetGScan.h"

namespace bls {

void scanDetG(Workspace& ws) {
  ScanFile file = sampleDetG(ws);
  drawMeasuredPoints(ws);
  file.close();
}

void redrawPlots(Workspace& ws) {
  scanDetG(ws);
  drawMeasuredPoints(ws);
  markBulkVelocities(ws);
}

}  // namespace bls
