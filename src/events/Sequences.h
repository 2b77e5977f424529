// The two operations of the event table that are sequences of other
// operations, written out step by step: the det_g scan (its samples, the
// measured points, the close of the scan file) and the common redraw (the
// scan, the measured points again, the bulk velocities). No operation of
// scan/, dispersion/ or fitting/ runs one of another of those folders: what
// runs after what is said here and in FormEvents.cpp only. Wherever the
// measured points are drawn, the mode branches follow them when "Mode
// branches" is checked.
#pragma once

#include "model/Workspace.h"

namespace bls {

// drawMeasuredPoints; drawModeBranches when "Mode branches" is checked.
void drawMeasuredData(Workspace& ws);

// sampleDetG; drawMeasuredData; the scan file closed.
void scanDetG(Workspace& ws);

// scanDetG; drawMeasuredData; markBulkVelocities.
void redrawPlots(Workspace& ws);

}  // namespace bls
